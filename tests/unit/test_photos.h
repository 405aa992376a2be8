#ifndef VELBO_TESTS_UNIT_TEST_PHOTOS_H
#define VELBO_TESTS_UNIT_TEST_PHOTOS_H

// Small pictures made in memory for the tests of prepared copies: encoded
// with stb_image_write (built into velbo_photo), read back with stb_image,
// and JPEGs given an EXIF orientation by hand.
#include <cstdint>
#include <vector>

namespace test_photos {

// Pixels, rows top first: 3 (RGB) or 4 (RGBA) bytes each.
struct Pixels {
  int width = 0;
  int height = 0;
  int channels = 3;
  std::vector<std::uint8_t> bytes;

  std::uint8_t* At(int x, int y) { return &bytes[(static_cast<std::size_t>(y) * width + x) * channels]; }
  const std::uint8_t* At(int x, int y) const {
    return &bytes[(static_cast<std::size_t>(y) * width + x) * channels];
  }
};

// A picture of one colour (with alpha when `channels` is 4).
Pixels Filled(int width, int height, std::vector<std::uint8_t> colour);

std::vector<std::uint8_t> Jpeg(const Pixels& pixels, int quality = 95);
std::vector<std::uint8_t> Png(const Pixels& pixels);
std::vector<std::uint8_t> Bmp(const Pixels& pixels);

// An APP1 segment, marker and length included, holding "Exif", two zero
// bytes and `tiff`.
std::vector<std::uint8_t> App1Exif(const std::vector<std::uint8_t>& tiff);
// A TIFF structure whose IFD0 holds one orientation entry (SHORT, count 1).
std::vector<std::uint8_t> OrientationTiff(int orientation, bool big_endian);
// `jpeg` with `segment` put right after its SOI.
std::vector<std::uint8_t> WithSegment(const std::vector<std::uint8_t>& jpeg,
                                      const std::vector<std::uint8_t>& segment);

// A picture file decoded into RGB; width 0 when it does not decode.
Pixels Decode(const std::vector<std::uint8_t>& file);

}  // namespace test_photos

#endif

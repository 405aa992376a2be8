// The prepared copy of a picture from arbitrary bytes, each read from an
// exact-size copy so that a read past the end is caught: the EXIF
// orientation, what the picture needs, and the copy itself. The work per
// input is held down through the limits (at most 1024 x 1024 pixels are
// decoded), and the longer side of the copy, taken from the last byte, is
// small so that most pictures are reduced. Beyond not crashing: the
// orientation is 1 to 8 and the same for NeedsOf; a copy is a JPEG without
// an orientation whose longer side is within the bound; a refusal says why.
//
// The seeds (tests/fuzz/corpus/fuzz_photo_prepare) are made by
// tests/fuzz/make_photo_seeds.sh.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture/exif_orientation.h"
#include "picture/photo_needs.h"
#include "picture/photo_prepare.h"
#include "picture/picture_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const int orientation = ExifOrientation(bytes.data(), bytes.size());
  if (orientation < 1 || orientation > 8) std::abort();

  PrepareOptions options;
  options.limits.max_side = 1024;
  options.limits.max_pixels = 1024 * 1024;
  options.long_side = size == 0 ? 1 : 1 + data[size - 1] % 96;
  options.background = Rgb{0x12, 0x34, 0x56};

  const PhotoNeeds needs = NeedsOf(bytes.data(), bytes.size(), size % 2 == 1, options.limits);
  if (needs.orientation != (needs.kind == PictureKind::kJpeg ? orientation : 1)) std::abort();

  std::vector<std::uint8_t> jpeg;
  std::string why;
  if (!PreparePhoto(bytes.data(), bytes.size(), options, &jpeg, &why)) {
    if (why.empty() || !jpeg.empty()) std::abort();
    return 0;
  }
  int width = 0, height = 0;
  if (SniffPictureKind(jpeg.data(), jpeg.size()) != PictureKind::kJpeg ||
      !SniffPictureSize(jpeg.data(), jpeg.size(), &width, &height) ||
      (width > options.long_side && height > options.long_side) ||
      ExifOrientation(jpeg.data(), jpeg.size()) != 1) {
    std::abort();
  }
  return 0;
}

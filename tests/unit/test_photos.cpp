/*
 * Builds small test pictures in memory and reads them back. Filled makes a one-colour pixel
 * buffer, and Jpeg, Png and Bmp encode it through stb_image_write callbacks that append to a byte
 * vector. Decode turns any of those files back into RGB through stb_image. OrientationTiff,
 * App1Exif and WithSegment are chained: a TIFF holding one orientation entry is wrapped in an APP1
 * segment, which is then spliced into an encoded JPEG right after its first two bytes.
 */
#include "test_photos.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace test_photos {

namespace {

// Write callback for the stb writers. `context` is the output vector passed to each
// stbi_write_*_to_func call, and each chunk the encoder emits is appended in order, so the vector
// ends up holding the whole file.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

// Writes the low 16 bits of `v` as two bytes, high byte first when `big`, and drops any higher
// bits: 0x12345 gives 23 45 big-endian or 45 23 little-endian.
void Put16(std::vector<std::uint8_t>* out, unsigned v, bool big) {
  if (big) {
    out->push_back(static_cast<std::uint8_t>(v >> 8));
    out->push_back(static_cast<std::uint8_t>(v));
  } else {
    out->push_back(static_cast<std::uint8_t>(v));
    out->push_back(static_cast<std::uint8_t>(v >> 8));
  }
}

// Splits `v` into its two 16-bit halves, orders the halves by endianness, and lets Put16 order the
// bytes within each half: 8 becomes 00 00 00 08 big-endian and 08 00 00 00 little-endian.
void Put32(std::vector<std::uint8_t>* out, std::uint32_t v, bool big) {
  Put16(out, big ? v >> 16 : v & 0xFFFF, big);
  Put16(out, big ? v & 0xFFFF : v >> 16, big);
}

}  // namespace

Pixels Filled(int width, int height, std::vector<std::uint8_t> colour) {
  Pixels p;
  p.width = width;
  p.height = height;
  p.channels = static_cast<int>(colour.size());
  // The colour's bytes repeat once per pixel, so `bytes` holds width * height * colour.size()
  // bytes; a zero or negative size leaves it empty.
  for (int i = 0; i < width * height; ++i) p.bytes.insert(p.bytes.end(), colour.begin(), colour.end());
  return p;
}

std::vector<std::uint8_t> Jpeg(const Pixels& pixels, int quality) {
  std::vector<std::uint8_t> out;
  stbi_write_jpg_to_func(Append, &out, pixels.width, pixels.height, pixels.channels,
                         pixels.bytes.data(), quality);
  return out;
}

std::vector<std::uint8_t> Png(const Pixels& pixels) {
  std::vector<std::uint8_t> out;
  // The row stride is width * channels with no padding between rows, which matches Filled's tight
  // packing.
  stbi_write_png_to_func(Append, &out, pixels.width, pixels.height, pixels.channels,
                         pixels.bytes.data(), pixels.width * pixels.channels);
  return out;
}

std::vector<std::uint8_t> Bmp(const Pixels& pixels) {
  std::vector<std::uint8_t> out;
  stbi_write_bmp_to_func(Append, &out, pixels.width, pixels.height, pixels.channels,
                         pixels.bytes.data());
  return out;
}

std::vector<std::uint8_t> App1Exif(const std::vector<std::uint8_t>& tiff) {
  // The length field counts itself (2), the six bytes 'E' 'x' 'i' 'f' 0 0 and the TIFF, but not
  // the FF E1 marker; only its low 16 bits are stored.
  const std::size_t length = 2 + 6 + tiff.size();
  std::vector<std::uint8_t> segment = {0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                       static_cast<std::uint8_t>(length), 'E', 'x', 'i', 'f', 0, 0};
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

std::vector<std::uint8_t> OrientationTiff(int orientation, bool big_endian) {
  // 'II' marks little-endian and 'MM' big-endian. The magic 42 and the offset 8 of IFD0 follow, so
  // IFD0 starts right after this 8-byte header.
  std::vector<std::uint8_t> tiff = {static_cast<std::uint8_t>(big_endian ? 'M' : 'I'),
                                    static_cast<std::uint8_t>(big_endian ? 'M' : 'I')};
  Put16(&tiff, 42, big_endian);
  Put32(&tiff, 8, big_endian);
  Put16(&tiff, 1, big_endian);  // one entry
  // The entry is tag 0x0112, type 3 (SHORT) and count 1. A SHORT fits in the 4-byte value field,
  // so the orientation takes its first two bytes and a zero pads the rest.
  Put16(&tiff, 0x0112, big_endian);
  Put16(&tiff, 3, big_endian);
  Put32(&tiff, 1, big_endian);
  Put16(&tiff, static_cast<unsigned>(orientation), big_endian);
  Put16(&tiff, 0, big_endian);
  Put32(&tiff, 0, big_endian);  // no next directory
  return tiff;
}

std::vector<std::uint8_t> WithSegment(const std::vector<std::uint8_t>& jpeg,
                                      const std::vector<std::uint8_t>& segment) {
  // Keeps the first two bytes, the SOI marker, and puts the segment after them; `jpeg` must hold
  // at least two bytes.
  std::vector<std::uint8_t> out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), segment.begin(), segment.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

Pixels Decode(const std::vector<std::uint8_t>& file) {
  Pixels p;
  int channels = 0;
  // The last argument asks stb_image for 3 components whatever the file holds. `channels` receives
  // the file's own count and is not used, and the buffer is RGB.
  stbi_uc* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &p.width,
                                        &p.height, &channels, 3);
  // A default Pixels, with width 0 and empty bytes, tells the caller that the file did not decode.
  if (data == nullptr) return Pixels();
  p.channels = 3;
  // Copies width * height * 3 bytes, with the product computed in size_t, before the stb buffer is
  // freed.
  p.bytes.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

}  // namespace test_photos

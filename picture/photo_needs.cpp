/*
 * Reads from a picture's bytes which preparation steps it needs: the kind and header size decide
 * reduction, a JPEG's EXIF orientation decides turning, and a PNG is flattened only when a cheap
 * chunk walk allows transparency and a full RGBA decode then finds a pixel below opaque.
 */
#include "picture/photo_needs.h"

#include <string>

#include "picture/exif_orientation.h"
#include "picture/photo_flatten.h"
#include "picture/png_chunks.h"

namespace {

constexpr std::uint32_t kPngChunkTRNS = PngChunkType('t', 'R', 'N', 'S');
constexpr std::size_t kPngSignatureSize = 8;
// Offset 9 of IHDR's data: width 4 bytes, height 4, bit depth 1, then the colour type.
constexpr std::size_t kIhdrColourType = 9;  // the byte of IHDR's data

// Whether a PNG may hold transparent pixels: an alpha channel (colour types
// 4 and 6) or a tRNS chunk before the image data.
bool PngMayBeTransparent(const std::uint8_t* bytes, std::size_t size) {
  if (size < kPngSignatureSize) return false;
  const std::uint8_t* end = bytes + size;
  PngChunk chunk;
  // The walk stops at the first chunk that is not whole, which leaves the answer false.
  for (const std::uint8_t* at = bytes + kPngSignatureSize; ReadPngChunk(at, end, &chunk) && chunk.whole;
       at = PngChunkAfter(chunk)) {
    if (chunk.type == kPngChunkIHDR && chunk.length > kIhdrColourType) {
      const std::uint8_t colour_type = chunk.data[kIhdrColourType];
      if (colour_type == 4 || colour_type == 6) return true;
    }
    if (chunk.type == kPngChunkTRNS) return true;
    // A tRNS chunk must come before the image data, so reaching IDAT or IEND settles that there is
    // none.
    if (chunk.type == kPngChunkIDAT || chunk.type == kPngChunkIEND) return false;
  }
  return false;
}

bool HasTransparentPixel(const std::uint8_t* bytes, std::size_t size, const PhotoLimits& limits) {
  DecodedPhoto photo;
  std::string why;
  if (!DecodePhoto(bytes, size, 4, limits, &photo, &why)) return false;
  return HasTransparency(photo.pixels.get(),
                         static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height));
}

}  // namespace

PhotoNeeds NeedsOf(const std::uint8_t* bytes, std::size_t size, bool answer_picture,
                   const PhotoLimits& limits) {
  PhotoNeeds needs;
  if (bytes == nullptr) return needs;
  needs.kind = SniffPictureKind(bytes, size);
  if (needs.kind == PictureKind::kUnknown) return needs;
  if (SniffPictureSize(bytes, size, &needs.width, &needs.height)) {
    // A header that gives no size leaves reduce false; 600 x 400 is reduced (600 > 520), 520 x 520
    // is not.
    needs.reduce = needs.width > kPreparedLongSide || needs.height > kPreparedLongSide;
  }
  if (needs.kind == PictureKind::kJpeg) {
    needs.orientation = ExifOrientation(bytes, size);
    needs.rotate = needs.orientation != 1;
  }
  if (needs.kind == PictureKind::kPng) {
    needs.convert = answer_picture;
    needs.flatten = PngMayBeTransparent(bytes, size) && HasTransparentPixel(bytes, size, limits);
  }
  return needs;
}

bool NeedsAny(const PhotoNeeds& needs) {
  return needs.reduce || needs.rotate || needs.flatten || needs.convert;
}

#include "picture/photo_decode.h"

#include <stb/stb_image.h>

#include <climits>

#include "picture/file_complete.h"
#include "picture/picture_sniff.h"
#include "picture/png_decoder.h"

void PhotoPixelsFree::operator()(std::uint8_t* pixels) const { stbi_image_free(pixels); }

namespace {

// What the completeness check found, e.g. "the JPEG ends before its end
// marker"; for a PNG our decoder refused, its own words too.
std::string CheckWords(const FileCheck& check) {
  std::string words = FileProblemText(check.reason);
  if (check.reason == FileProblem::kPngRefused) words += std::string(": ") + PngStatusName(check.png_status);
  return words;
}

// "100 megapixels", or "4096 pixels" for a count of no whole megapixels.
std::string PixelCount(std::uint64_t pixels) {
  return pixels % 1000000 == 0 ? std::to_string(pixels / 1000000) + " megapixels"
                               : std::to_string(pixels) + " pixels";
}

std::string DecoderWords() {
  const char* reason = stbi_failure_reason();
  return reason != nullptr && *reason != '\0' ? std::string(" (") + reason + ")" : std::string();
}

// Whether width x height is within the limits; if not, says so in `why`.
bool WithinLimits(int width, int height, const PhotoLimits& limits, std::string* why) {
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  if (width > 0 && height > 0 && width <= limits.max_side && height <= limits.max_side &&
      pixels <= limits.max_pixels) {
    return true;
  }
  *why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; at most " + std::to_string(limits.max_side) + " pixels a side and " +
         PixelCount(limits.max_pixels) + " can be prepared";
  return false;
}

}  // namespace

bool DecodePhoto(const std::uint8_t* bytes, std::size_t size, int channels,
                 const PhotoLimits& limits, DecodedPhoto* photo, std::string* why) {
  *photo = DecodedPhoto();
  if (channels != 3 && channels != 4) {
    *why = "a picture is decoded into 3 or 4 channels";
    return false;
  }
  if (bytes == nullptr || SniffPictureKind(bytes, size) == PictureKind::kUnknown) {
    *why = "not a JPEG, GIF, BMP or PNG picture";
    return false;
  }
  // The decoder takes its length as an int.
  if (size > static_cast<std::size_t>(INT_MAX)) {
    *why = "the file is too large to decode (2 GB or more)";
    return false;
  }
  // The size the header states, before the completeness check decodes a PNG.
  int width = 0, height = 0;
  if (SniffPictureSize(bytes, size, &width, &height) && !WithinLimits(width, height, limits, why)) {
    return false;
  }
  // Our own walk of the structure comes before the decoder reads a byte of
  // it, header included: the decoder trusts its tables (a Huffman table of
  // more than 256 codes would be written past its arrays).
  const FileCheck complete = CheckFileComplete(bytes, size);
  if (complete.completeness == Completeness::kCutShort) {
    *why = "the picture is cut short (" + CheckWords(complete) + ")";
    return false;
  }
  if (complete.reason == FileProblem::kPngRefused && complete.png_status == kPngTooLarge) {
    *why = "the picture is too large to decode (its pixels take more than " +
           std::to_string(kPngMaxBitmapSize >> 20) + " MB)";
    return false;
  }
  if (complete.completeness == Completeness::kDamaged) {
    *why = "the picture is damaged (" + CheckWords(complete) + ")";
    return false;
  }
  const int length = static_cast<int>(size);
  int file_channels = 0;
  if (!stbi_info_from_memory(bytes, length, &width, &height, &file_channels)) {
    *why = "the picture cannot be decoded" + DecoderWords();
    return false;
  }
  if (!WithinLimits(width, height, limits, why)) return false;
  int got_width = 0, got_height = 0, got_channels = 0;
  PhotoPixels decoded(stbi_load_from_memory(bytes, length, &got_width, &got_height, &got_channels, channels));
  if (!decoded) {
    *why = "the picture cannot be decoded" + DecoderWords();
    return false;
  }
  // The header read twice must say the same: the limits held for this size.
  if (got_width != width || got_height != height) {
    *why = "the picture cannot be decoded (its header gives two sizes)";
    return false;
  }
  photo->width = width;
  photo->height = height;
  photo->channels = channels;
  photo->pixels = std::move(decoded);
  return true;
}

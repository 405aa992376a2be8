// Decodes arbitrary bytes as a PNG picture, the whole way: open, inflate,
// layout, conversion into a heap buffer of exactly height x stride bytes,
// release. Nothing may be read or written out of bounds, and every failure
// must be one the step can give, with the inflater's reason when it failed.
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "picture/inflate.h"
#include "picture/png_decoder.h"

namespace {

// Pictures of more pixels than this are only opened: their decoding costs
// the fuzzer time without reaching new code.
constexpr std::uint64_t kMaxFuzzPixels = 1u << 20;

bool OneOf(std::uint32_t status, std::initializer_list<std::uint32_t> allowed) {
  for (std::uint32_t s : allowed) {
    if (status == s) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that reading one byte too far is caught.
  const std::vector<std::uint8_t> source(data, data + size);
  PngDecoder png;
  PngInit(&png);
  if (!PngOpenMemory(&png, source.data(), source.size())) {
    if (png.decoder_state != 0 || png.source_state != 0) std::abort();
    if (!OneOf(png.status, {kPngNoSource, kPngNoSignature, kPngNoHeader, kPngZeroSize,
                            kPngUnsupportedChunk, kPngUnsupportedFormat, kPngNoPalette,
                            kPngNoImageData})) {
      std::abort();
    }
    return 0;
  }
  if (std::uint64_t{png.width} * png.height > kMaxFuzzPixels) {
    PngRelease(&png);
    return 0;
  }

  if (!PngDecode(&png)) {
    if (png.decoder_state != 1 || png.raw != nullptr) std::abort();
    if (png.status == kPngOk || png.status == kPngWrongState) std::abort();
    // The inflater's reason is there exactly when the inflate failed.
    if ((png.status == kPngInflateFailed) != (png.inflate_status != kInflateOk)) std::abort();
    PngRelease(&png);
    return 0;
  }
  if (png.decoder_state != 2 || png.raw == nullptr || png.raw_size == 0) std::abort();

  PngOutputLayout layout;
  if (!PngGetOutputLayout(&png, &layout)) std::abort();
  if (layout.stride % 4 != 0 || layout.colour_count > 256) std::abort();
  std::vector<std::uint8_t> pixels(layout.stride * png.height);
  if (!PngConvert(&png, pixels.data(), pixels.size())) {
    if (png.status != kPngBadFilter) std::abort();
  }
  PngRelease(&png);
  return 0;
}

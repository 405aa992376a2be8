// Packs the input, unpacks the result and compares: every text the encoder
// accepts must come back byte for byte, and every stream it writes must stay
// within the packed-block limit.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "package/lzw_decode.h"
#include "tools/lzw_encode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::uint8_t> packed;
  const int encoded = LzwEncode(data, size, &packed);
  if (size == 0) {
    if (encoded != kLzwEncodeEmpty) std::abort();
    return 0;
  }
  if (encoded == kLzwEncodeTooLarge) {
    if (size <= kLzwMaxDecoded && !packed.empty()) std::abort();
    return 0;
  }
  if (encoded != kLzwEncodeOk || packed.size() > kLzwMaxPacked) std::abort();

  std::vector<std::uint8_t> text;
  if (LzwDecode(packed.data(), packed.size(), &text) != kLzwOk) std::abort();
  if (text != std::vector<std::uint8_t>(data, data + size)) std::abort();
  return 0;
}

// Decodes arbitrary bytes as a packed block. Whatever the bytes, the decoder
// gives one of its reasons, a decoded text stays within its limit and a
// failure leaves no text.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "package/lzw_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::uint8_t> text;
  const LzwReason reason = LzwDecodeWithReason(data, size, &text);
  switch (reason) {
    case kLzwDecoded:
      if (text.empty() || text.size() > kLzwMaxDecoded) std::abort();
      break;
    // Only the first two bytes can be the whole of a first code.
    case kLzwEmptyBlock:
      if (size != 0) std::abort();
      break;
    case kLzwCutInFirstCode:
      if (size != 1) std::abort();
      break;
    case kLzwBlockTooLarge:
      if (size <= kLzwMaxPacked) std::abort();
      break;
    case kLzwNoEndCode:
    case kLzwCodeAboveNextFree:
    case kLzwWidthOver32:
    case kLzwDictionaryFull:
    case kLzwStringTooLong:
    case kLzwTextTooLarge:
    case kLzwOutputNotAllocated:
      break;
    default:
      std::abort();
  }
  if (reason != kLzwDecoded && !text.empty()) std::abort();
  return 0;
}

// Decodes arbitrary bytes as a packed block. Whatever the bytes, the decoder
// returns one of its statuses, and a decoded text stays within its limit.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "package/lzw_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::uint8_t> text;
  const int status = LzwDecode(data, size, &text);
  switch (status) {
    case kLzwOk:
      if (text.empty() || text.size() > kLzwMaxDecoded) std::abort();
      break;
    case kLzwOutOfMemory:
    case kLzwNoInput:
    case kLzwCorrupt:
    case kLzwTooLarge:
      break;
    default:
      std::abort();
  }
  // Only the first two bytes can be the whole of a first code.
  if (status == kLzwNoInput && size > 1) std::abort();
  return 0;
}

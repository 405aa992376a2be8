// Scrambling of packed blocks: every byte but the first is combined by
// exclusive-or with the key, the key starting again every 21 bytes. The first
// byte is left in clear.

#include "package/scramble.h"

void ScrambleBlock(std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 1; i < size; ++i) {
    bytes[i] ^= static_cast<std::uint8_t>(kScrambleKey[(i - 1) % kScrambleKeyLength]);
  }
}

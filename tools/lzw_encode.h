#ifndef VELBO_TOOLS_LZW_ENCODE_H
#define VELBO_TOOLS_LZW_ENCODE_H

#include <cstddef>
#include <cstdint>
#include <vector>

enum LzwEncodeStatus : int {
  kLzwEncodeOk = 0,
  kLzwEncodeEmpty = -1,     // nothing to pack: the stream's first code must be a byte
  kLzwEncodeTooLarge = -2,  // the text is over kLzwMaxDecoded or packs to over kLzwMaxPacked
};

// Packs `size` bytes into a stream that LzwDecode gives back byte for byte:
// explicit widen codes, a reset before entry 4096 would be made, a plain byte
// as the first code, no dictionary string longer than 4096 bytes.
int LzwEncode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* packed);

#endif

// Encoder of packed blocks, the authoring side of package/lzw_decode.cpp.
//
// Greedy LZW: emit the code of the longest string in the table that the input
// goes on with, then make a new entry of that string plus the byte that
// follows it. The decoder makes that same entry one step later, when the next
// data code arrives (its previous string plus the first byte of the new one),
// so both sides number the entries alike from 259 as long as the encoder
// keeps these rules:
//
//  - Widen: 257 goes out before any code that does not fit the current width,
//    as often as needed. Codes stay below 4096, so the width never passes 12;
//    the special codes fit any width from 9 up.
//  - Reset: when the entry to make would be number 4096, 258 goes out at that
//    moment. The decoder would make that entry on the next data code, past the
//    end of its dictionary; after 258 it makes it as entry 259 instead, from
//    the string it decoded before the reset, which it keeps. So the encoder
//    starts again from the single bytes at 9 bits and numbers the pending
//    entry 259.
//  - Long strings: no emitted string is longer than kLongestEmitted bytes.
//    The decoder turns every emitted string but the last into an entry one
//    byte longer, and no entry may pass 4096 bytes. A reset would not help,
//    since the decoder carries its previous string across it. Within
//    kLzwMaxDecoded bytes this never binds (a string of n bytes takes strings
//    of 1 to n-1 bytes before it, so n stays under 500), but the guarantee
//    should not hang on that sum.
//
// The stream ends with 256, padded with zero bits to a whole byte.

#include "tools/lzw_encode.h"

#include <algorithm>

#include "package/lzw_decode.h"

namespace {

constexpr std::size_t kLongestEmitted = kLzwMaxString - 1;

// The packed bytes being written and the bits not yet making a whole byte.
struct BitOutput {
  std::vector<std::uint8_t>* bytes;
  std::uint64_t bits;  // pending bits, right-aligned
  unsigned bit_count;  // how many: at most 7 between two codes
  unsigned width;      // the decoder's current code width
};

// Writes `width` bits of `value`, most significant bit first.
void PutBits(BitOutput* out, std::uint32_t value, unsigned width) {
  out->bits = (out->bits << width) | value;
  out->bit_count += width;
  while (out->bit_count >= 8) {
    out->bit_count -= 8;
    out->bytes->push_back(static_cast<std::uint8_t>(out->bits >> out->bit_count));
  }
  out->bits &= (std::uint64_t{1} << out->bit_count) - 1;
}

// Writes one code at the current width, widening first until it fits.
void PutCode(BitOutput* out, std::uint32_t code) {
  while ((code >> out->width) != 0) {
    PutBits(out, kLzwWidenCode, out->width);
    ++out->width;
  }
  PutBits(out, code, out->width);
}

// The table: the code of each string made so far, found by the code of the
// string minus its last byte and that byte. Open addressing in a fixed
// array twice as large as the dictionary, so that it never fills and a
// search ends at the first empty slot.
class Table {
 public:
  Table() : slots_(kSlots, kEmpty) {}

  // The code of prefix + byte, or -1.
  std::int32_t Find(std::uint32_t prefix_code, std::uint8_t byte) const {
    const std::uint32_t key = Key(prefix_code, byte);
    for (std::uint32_t i = Home(key);; i = (i + 1) & (kSlots - 1)) {
      if (slots_[i] == kEmpty) return -1;
      if (static_cast<std::uint32_t>(slots_[i] >> 16) == key) {
        return static_cast<std::int32_t>(slots_[i] & 0xFFFF);
      }
    }
  }
  void Add(std::uint32_t prefix_code, std::uint8_t byte, std::uint32_t code) {
    const std::uint32_t key = Key(prefix_code, byte);
    std::uint32_t i = Home(key);
    while (slots_[i] != kEmpty) i = (i + 1) & (kSlots - 1);
    slots_[i] = (static_cast<std::uint64_t>(key) << 16) | code;
  }
  void Clear() { std::fill(slots_.begin(), slots_.end(), kEmpty); }

 private:
  static constexpr unsigned kSlotBits = 13;
  static constexpr std::uint32_t kSlots = 1u << kSlotBits;
  static_assert(kSlots >= 2 * kLzwDictionarySize, "room for every entry, and as many empty");
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

  static std::uint32_t Key(std::uint32_t prefix_code, std::uint8_t byte) {
    return (prefix_code << 8) | byte;
  }
  static std::uint32_t Home(std::uint32_t key) {
    return (key * 2654435761u) >> (32 - kSlotBits);
  }

  std::vector<std::uint64_t> slots_;
};

}  // namespace

int LzwEncode(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* packed) {
  packed->clear();
  if (size == 0) return kLzwEncodeEmpty;
  if (size > kLzwMaxDecoded) return kLzwEncodeTooLarge;

  BitOutput out = {packed, 0, 0, kLzwStartWidth};
  Table table;
  std::uint32_t next_code = kLzwFirstEntry;

  // The string being matched: its code and its length.
  std::uint32_t current = data[0];
  std::size_t current_length = 1;

  for (std::size_t i = 1; i < size; ++i) {
    const std::uint8_t byte = data[i];
    const std::int32_t found = table.Find(current, byte);
    if (found >= 0 && current_length < kLongestEmitted) {
      current = static_cast<std::uint32_t>(found);
      ++current_length;
      continue;
    }

    PutCode(&out, current);

    // Make the entry current + byte.
    if (next_code == kLzwDictionarySize) {
      PutCode(&out, kLzwResetCode);
      out.width = kLzwStartWidth;
      table.Clear();
      // The pending entry is numbered 259 but left out of the new table: its
      // key would hold a code from before the reset, which names another
      // string after it. An entry the encoder never uses costs nothing.
      next_code = kLzwFirstEntry + 1;
    } else {
      table.Add(current, byte, next_code++);
    }

    current = byte;
    current_length = 1;
  }

  PutCode(&out, current);
  PutCode(&out, kLzwEndCode);
  if (out.bit_count > 0) PutBits(&out, 0, 8 - out.bit_count);

  if (packed->size() > kLzwMaxPacked) {
    packed->clear();
    return kLzwEncodeTooLarge;
  }
  return kLzwEncodeOk;
}

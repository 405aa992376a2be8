// Decoder of packed blocks: the form in which the quiz content is carried.
//
// A packed block is a stream of variable-width dictionary codes, an LZW with
// explicit width and reset codes. Codes are written back to back, most
// significant bit first, with no alignment between them. The width starts at
// 9 bits and changes only when the stream says so, never by itself:
//
//   0..255   the single byte of that value
//   256      end of stream (bits after it are ignored)
//   257      widen: every following code is one bit wider
//   258      reset: the next free entry goes back to 259, the width to 9 bits
//   259..    a dictionary entry made earlier in the stream
//
// The first code is always a plain byte, its low 8 bits, even when its value
// is one of the special codes. Every data code after it makes one new entry:
// the previous string (the one decoded just before) plus the first byte of its
// own string. A string is written out one step late, when the next data code
// or the end code arrives; that is why a reset loses nothing.
//
// Written for clarity, not speed: a block is a few kilobytes. The storage is
// that of one call; nothing survives it but the output.

#include "package/lzw_decode.h"

#include <new>

namespace {

// The packed bytes and the bits of the last byte read that no code has used.
struct BitInput {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t next;    // index of the next byte to read
  std::uint64_t bits;  // unused bits, right-aligned
  unsigned bit_count;  // how many: at most 7 between two codes
};

// Reads one code of `width` bits (9..32), most significant bit first: the
// bits left over from the last byte are its top bits, then come whole bytes,
// then the top bits of one more byte, whose low bits stay for the next code.
// Every read of the input goes through here. Returns false when the input
// runs out inside the code. At most 7 leftover bits plus 32 new ones are held
// at once, so 64 bits never overflow.
bool ReadCode(BitInput* in, unsigned width, std::uint32_t* code) {
  while (in->bit_count < width) {
    if (in->next == in->size) return false;
    in->bits = (in->bits << 8) | in->bytes[in->next++];
    in->bit_count += 8;
  }
  in->bit_count -= width;
  *code = static_cast<std::uint32_t>(in->bits >> in->bit_count);
  in->bits &= (std::uint64_t{1} << in->bit_count) - 1;
  return true;
}

// Appends a decoded string to the output. The player's text buffer holds
// kLzwMaxDecoded bytes; a stream that decodes to more is refused here, before
// anything is written past that size.
int Emit(const std::vector<std::uint8_t>& text, std::vector<std::uint8_t>* output) {
  if (text.size() > kLzwMaxDecoded - output->size()) return kLzwTooLarge;
  output->insert(output->end(), text.begin(), text.end());
  return kLzwOk;
}

// Decodes the whole stream into `output`, which has room for kLzwMaxDecoded
// bytes. May throw std::bad_alloc from the dictionary's strings.
int DecodeCodes(BitInput* in, std::vector<std::uint8_t>* output) {
  std::uint32_t code;
  if (!ReadCode(in, kLzwStartWidth, &code)) return kLzwNoInput;

  // Entry k holds the string of code k; 256..258 are never entries. Entries
  // 259 and up are valid only below next_free: those at or above it are left
  // from before a reset and are rebuilt before they may be named again.
  std::vector<std::vector<std::uint8_t>> dictionary(kLzwDictionarySize);
  for (unsigned b = 0; b < 256; ++b) dictionary[b].assign(1, static_cast<std::uint8_t>(b));
  std::uint32_t next_free = kLzwFirstEntry;
  unsigned width = kLzwStartWidth;

  std::vector<std::uint8_t> previous;
  previous.reserve(kLzwMaxString);
  previous.push_back(static_cast<std::uint8_t>(code & 0xFF));

  for (;;) {
    // The width is refused when the code that would use it is due, not when
    // the widen code arrives.
    if (width > kLzwMaxWidth) return kLzwCorrupt;
    if (!ReadCode(in, width, &code)) return kLzwCorrupt;  // no end code

    if (code == kLzwEndCode) return Emit(previous, output);
    if (code == kLzwResetCode) {
      next_free = kLzwFirstEntry;  // the previous string is kept
      width = kLzwStartWidth;
      continue;
    }
    if (code == kLzwWidenCode) {
      ++width;
      continue;
    }

    // A data code. It may name an entry below next_free, or next_free itself:
    // the entry this very step makes, whose string is the previous string
    // plus its own first byte (the repeated-pattern case of LZW).
    if (code > next_free) return kLzwCorrupt;
    // The dictionary ends at entry 4095; an encoder resets before it fills.
    if (next_free == kLzwDictionarySize) return kLzwCorrupt;
    // No entry may be longer than kLzwMaxString bytes. The output limit
    // already keeps strings far shorter (a string of n bytes needs strings of
    // 1 to n-1 bytes written before it); this check does not rely on that.
    if (previous.size() + 1 > kLzwMaxString) return kLzwCorrupt;

    // Here code <= next_free < 4096 and code is not 256..258, so entry code
    // is either the one made now or a non-empty string made since the reset.
    const std::uint8_t first = code == next_free ? previous[0] : dictionary[code][0];
    std::vector<std::uint8_t>& entry = dictionary[next_free];
    entry = previous;
    entry.push_back(first);
    ++next_free;

    const int status = Emit(previous, output);
    if (status != kLzwOk) return status;
    previous = dictionary[code];
  }
}

}  // namespace

int LzwDecode(const std::uint8_t* packed, std::size_t packed_size,
              std::vector<std::uint8_t>* output, LzwOutOfMemoryHook on_out_of_memory) {
  output->clear();
  // The player copies a block into a buffer of kLzwMaxPacked bytes.
  if (packed_size > kLzwMaxPacked) return kLzwTooLarge;

  // All the room the output may take is taken now, so that appending to it
  // never allocates and its failure is told apart from the others.
  try {
    output->reserve(kLzwMaxDecoded);
  } catch (const std::bad_alloc&) {
    if (on_out_of_memory != nullptr) on_out_of_memory();
    return kLzwOutOfMemory;
  }

  BitInput in = {packed, packed_size, 0, 0, 0};
  int status;
  try {
    status = DecodeCodes(&in, output);
  } catch (const std::bad_alloc&) {
    status = kLzwOutOfMemory;
  }
  if (status != kLzwOk) output->clear();  // no partial text is offered
  return status;
}

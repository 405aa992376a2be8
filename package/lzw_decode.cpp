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
// Written for clarity, not speed: a block is a few kilobytes. Nothing is
// allocated but the output. The strings of entries 259 and up are not kept
// apart: each is a run of bytes of the text already written (see String), so
// the dictionary is two small arrays that need no clearing, and each call
// starts from nothing but those arrays.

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

// A string of the dictionary. The single bytes 0..255 are their own value.
// Every longer string is a run of the text: an entry is made when the
// previous string is written out at some position p, and it is that string
// plus the first byte of the string written next, which lands at
// p + previous length. So an entry is `length` bytes of the text from
// `start`, all written by the time the entry is copied out (its last byte
// possibly by that very copy; see Emit).
struct String {
  std::uint32_t start;   // where its bytes are in the text; for a single byte, 0
  std::uint32_t length;  // 1..kLzwMaxString
  int byte;              // the byte of entries 0..255, or -1 for a run of the text
};

String SingleByte(std::uint32_t code) { return {0, 1, static_cast<int>(code & 0xFF)}; }

// Appends a string to the text. The player's text buffer holds
// kLzwMaxDecoded bytes; a stream that decodes to more is refused here, before
// anything is written past that size.
//
// A run is copied byte by byte on purpose: a string that names the entry
// being made at the same step (the repeated-pattern case) ends with its own
// first byte, one string length further on, so the copy reads the byte it
// wrote itself; memcpy or memmove would copy the old byte instead. The run
// starts before the end of the text, so every byte is read from before the
// one being written.
LzwReason Emit(const String& s, std::vector<std::uint8_t>* text) {
  const std::size_t at = text->size();
  if (s.length > kLzwMaxDecoded - at) return kLzwTextTooLarge;
  text->resize(at + s.length);  // within the room reserved: never allocates
  std::uint8_t* bytes = text->data();
  if (s.byte >= 0) {
    bytes[at] = static_cast<std::uint8_t>(s.byte);
    return kLzwDecoded;
  }
  for (std::uint32_t i = 0; i < s.length; ++i) bytes[at + i] = bytes[s.start + i];
  return kLzwDecoded;
}

// Decodes the whole stream into `text`, empty and with room for
// kLzwMaxDecoded bytes, so that appending never allocates.
LzwReason DecodeCodes(BitInput* in, std::vector<std::uint8_t>* text) {
  std::uint32_t code;
  if (!ReadCode(in, kLzwStartWidth, &code)) {
    return in->size == 0 ? kLzwEmptyBlock : kLzwCutInFirstCode;
  }

  // Entry k (259..4095) is the run entry_start[k], entry_length[k]. Only
  // entries below next_free are valid: those at or above it are left from
  // before a reset, or were never made, and are made again before they may
  // be named.
  std::uint32_t entry_start[kLzwDictionarySize];
  std::uint32_t entry_length[kLzwDictionarySize];
  std::uint32_t next_free = kLzwFirstEntry;
  unsigned width = kLzwStartWidth;
  String previous = SingleByte(code);

  for (;;) {
    // The width is refused when the code that would use it is due, not when
    // the widen code arrives.
    if (width > kLzwMaxWidth) return kLzwWidthOver32;
    if (!ReadCode(in, width, &code)) return kLzwNoEndCode;

    if (code == kLzwEndCode) return Emit(previous, text);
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
    if (code > next_free) return kLzwCodeAboveNextFree;
    // The dictionary ends at entry 4095; an encoder resets before it fills.
    if (next_free == kLzwDictionarySize) return kLzwDictionaryFull;
    // No entry may be longer than kLzwMaxString bytes. The text limit
    // already keeps strings far shorter (a string of n bytes needs strings of
    // 1 to n-1 bytes written before it); this check does not rely on that.
    if (previous.length + 1 > kLzwMaxString) return kLzwStringTooLong;

    // Here code <= next_free < 4096 and code is not 256..258: code is a
    // single byte, an entry made since the reset, or the one made now.
    const std::uint32_t made = next_free++;
    entry_start[made] = static_cast<std::uint32_t>(text->size());  // where previous lands
    entry_length[made] = previous.length + 1;
    const LzwReason reason = Emit(previous, text);
    if (reason != kLzwDecoded) return reason;
    previous = code < 256 ? SingleByte(code) : String{entry_start[code], entry_length[code], -1};
  }
}

}  // namespace

int LzwStatusFor(LzwReason reason) {
  switch (reason) {
    case kLzwDecoded: return kLzwOk;
    case kLzwEmptyBlock:
    case kLzwCutInFirstCode: return kLzwNoInput;
    case kLzwNoEndCode:
    case kLzwCodeAboveNextFree:
    case kLzwWidthOver32:
    case kLzwDictionaryFull:
    case kLzwStringTooLong: return kLzwCorrupt;
    case kLzwBlockTooLarge:
    case kLzwTextTooLarge: return kLzwTooLarge;
    case kLzwOutputNotAllocated: return kLzwOutOfMemory;
  }
  return kLzwCorrupt;
}

const char* LzwReasonName(LzwReason reason) {
  switch (reason) {
    case kLzwDecoded: return "decoded";
    case kLzwEmptyBlock: return "empty block";
    case kLzwCutInFirstCode: return "cut in the first code";
    case kLzwNoEndCode: return "no end code";
    case kLzwCodeAboveNextFree: return "code above the next free entry";
    case kLzwWidthOver32: return "width over 32 bits";
    case kLzwDictionaryFull: return "dictionary full";
    case kLzwStringTooLong: return "string too long";
    case kLzwBlockTooLarge: return "packed block too large";
    case kLzwTextTooLarge: return "text too large";
    case kLzwOutputNotAllocated: return "output not allocated";
  }
  return "unknown LZW reason";
}

LzwReason LzwDecodeWithReason(const std::uint8_t* packed, std::size_t packed_size,
                              std::vector<std::uint8_t>* output,
                              LzwOutOfMemoryHook on_out_of_memory) {
  output->clear();
  // The player copies a block into a buffer of kLzwMaxPacked bytes.
  if (packed_size > kLzwMaxPacked) return kLzwBlockTooLarge;

  // All the room the output may take is taken now, so that appending to it
  // never allocates: this is the one allocation that can fail.
#if defined(__cpp_exceptions)
  try {
    output->reserve(kLzwMaxDecoded);
  } catch (const std::bad_alloc&) {
    if (on_out_of_memory != nullptr) on_out_of_memory();
    return kLzwOutputNotAllocated;
  }
#else
  // Built without exceptions (the web page's core): an allocation that
  // fails ends the module's instance, which the page then reports.
  (void)on_out_of_memory;
  output->reserve(kLzwMaxDecoded);
#endif

  BitInput in = {packed, packed_size, 0, 0, 0};
  const LzwReason reason = DecodeCodes(&in, output);
  if (reason != kLzwDecoded) output->clear();  // no partial text is offered
  return reason;
}

int LzwDecode(const std::uint8_t* packed, std::size_t packed_size,
              std::vector<std::uint8_t>* output, LzwOutOfMemoryHook on_out_of_memory) {
  return LzwStatusFor(LzwDecodeWithReason(packed, packed_size, output, on_out_of_memory));
}

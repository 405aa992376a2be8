#ifndef VELBO_PACKAGE_LZW_DECODE_H
#define VELBO_PACKAGE_LZW_DECODE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Statuses of LzwDecode.
enum LzwStatus : int {
  kLzwOk = 0,
  kLzwOutOfMemory = -4,  // the output could not be allocated
  kLzwNoInput = -5,      // empty block, or it ran out inside the first code
  kLzwCorrupt = -7,      // code past the next free entry, no end code, width past 32 bits,
                         // dictionary past 4096 entries, a string past 4096 bytes
  kLzwTooLarge = -8,     // packed block over kLzwMaxPacked or text over kLzwMaxDecoded
};

// Why a decode ends: the one list of reasons, each with the status that
// LzwDecode gives for it.
enum LzwReason : int {
  kLzwDecoded = 0,           // kLzwOk: the end code was read
  kLzwEmptyBlock,            // kLzwNoInput: the block has no bytes
  kLzwCutInFirstCode,        // kLzwNoInput: the block ends inside the first code
  kLzwNoEndCode,             // kLzwCorrupt: the block ends before the end code
  kLzwCodeAboveNextFree,     // kLzwCorrupt: a code above the next free entry
  kLzwWidthOver32,           // kLzwCorrupt: a code due at a width over 32 bits
  kLzwDictionaryFull,        // kLzwCorrupt: a data code when entry 4095 is made, with no reset
  kLzwStringTooLong,         // kLzwCorrupt: an entry would be longer than kLzwMaxString bytes
  kLzwBlockTooLarge,         // kLzwTooLarge: the packed block is over kLzwMaxPacked bytes
  kLzwTextTooLarge,          // kLzwTooLarge: the text would pass kLzwMaxDecoded bytes
  kLzwOutputNotAllocated,    // kLzwOutOfMemory: the output could not be allocated
};

// The status LzwDecode gives for a reason.
int LzwStatusFor(LzwReason reason);

// A short English text for a reason ("no end code"), for messages and tests.
const char* LzwReasonName(LzwReason reason);

// Limits fixed by the stream format and the player's buffers.
constexpr std::size_t kLzwMaxPacked = 32768;
constexpr std::size_t kLzwMaxDecoded = 120000;
constexpr std::size_t kLzwDictionarySize = 4096;
constexpr std::size_t kLzwMaxString = 4096;
constexpr unsigned kLzwMaxWidth = 32;

// Stream codes.
constexpr std::uint32_t kLzwEndCode = 256;
constexpr std::uint32_t kLzwWidenCode = 257;
constexpr std::uint32_t kLzwResetCode = 258;
constexpr std::uint32_t kLzwFirstEntry = 259;
constexpr unsigned kLzwStartWidth = 9;

// Called once when the output buffer cannot be allocated, before the decoder
// returns kLzwOutOfMemory (the player shows its message box there).
using LzwOutOfMemoryHook = void (*)();

// Decodes one packed block. On kLzwOk, `output` holds exactly the decoded
// bytes (not terminated). On a failure it is empty.
int LzwDecode(const std::uint8_t* packed, std::size_t packed_size,
              std::vector<std::uint8_t>* output,
              LzwOutOfMemoryHook on_out_of_memory = nullptr);

// The same decode, giving the reason rather than the status.
LzwReason LzwDecodeWithReason(const std::uint8_t* packed, std::size_t packed_size,
                              std::vector<std::uint8_t>* output,
                              LzwOutOfMemoryHook on_out_of_memory = nullptr);

#endif

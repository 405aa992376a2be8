#ifndef VELBO_PICTURE_INFLATE_H
#define VELBO_PICTURE_INFLATE_H

// The inflater: a zlib stream (RFC 1950) wrapping DEFLATE (RFC 1951), read
// from a byte source and expanded into one output span, which is also the
// window that matches reach back into.

#include <cstddef>
#include <cstdint>

// Why an inflate stops: 0 for a whole stream, a small negative number for
// each way a stream can be bad. This is the one list of them.
enum InflateStatus : int {
  kInflateOk = 0,                     // the final block and the trailer were read
  kInflateInputEnded = -1,            // the input ended before the stream did
  kInflateOutputFull = -2,            // the stream expands to more than the output holds
  kInflateBadHeader = -3,             // compression method not 8, a window over 32K, or a preset dictionary
  kInflateBadBlockType = -4,          // block type 3
  kInflateStoredLengthMismatch = -5,  // a stored block's NLEN is not the one's complement of its LEN
  kInflateTooManyLengths = -6,        // HLIT over 286 or HDIST over 30
  kInflateBadCodeLengthCode = -7,     // the code-length code is over-subscribed or incomplete
  kInflateRepeatWithoutLength = -8,   // repeat code 16 as the very first length
  kInflateRepeatTooLong = -9,         // a repeat runs past the HLIT + HDIST lengths
  kInflateNoEndOfBlock = -10,         // the literal/length code gives the end of block no code
  kInflateBadLiteralCode = -11,       // literal/length code over-subscribed, or incomplete beyond one code
  kInflateBadDistanceCode = -12,      // distance code over-subscribed, or incomplete beyond one code
  kInflateBadCode = -13,              // bits that are no code of an incomplete set (fixed distances 30, 31)
  kInflateBadLengthSymbol = -14,      // length symbol 286 or 287 of the fixed code
  kInflateDistanceTooFar = -15,       // a match reaches back before the start of the output
};

// A short English text for a status ("input ended"), for messages and tests.
const char* InflateStatusName(int status);

// Where the compressed bytes come from, in one or more pieces:
// [next, end) is the piece being read. When it is used up the inflater
// calls `more`, which points next and end at the following piece and
// returns true, or returns false when there is none. A null `more` means
// there is no further piece. `context` is for `more` to use.
struct ByteSource {
  const std::uint8_t* next;
  const std::uint8_t* end;
  bool (*more)(ByteSource* source);
  const void* context;
};

// Inflates the stream that `source` gives (read through a copy of it, so
// the caller's record is left as it was) into out[0..out_size), never
// writing past it. Sets `written` to the number of bytes written, on failure
// too (null if not wanted).
InflateStatus InflateZlib(const ByteSource* source, std::uint8_t* out, std::size_t out_size,
                          std::size_t* written);

#endif

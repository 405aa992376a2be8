// The inflater: a zlib stream (RFC 1950) wrapping DEFLATE (RFC 1951), read
// from a byte source and written straight into one output span. A PNG's
// image data comes this way out of its IDAT chunks (png_chunks.h) into the
// decoder's raw buffer.
//
// Written to be small and obviously safe rather than clever. Huffman codes
// are kept in their canonical form, a count of codes per length and the
// symbols in code order, and are decoded one bit at a time against it: there
// are no lookup tables of decoded codes. The speed comes from holding the
// input bits in a 64-bit buffer topped up a byte at a time, so that taking a
// bit is a shift and a mask rather than a call.
//
// The output span is the whole output and doubles as the back-reference
// window: a match may reach anywhere back to the first byte written, never
// before it. Nothing is read outside the source's pieces and nothing is
// written past the end of the output, whatever the bytes say. Every way out
// is one of the statuses of inflate.h.

#include "picture/inflate.h"

#include <cstddef>
#include <cstring>

namespace {

// Limits fixed by the format, not tunable.
constexpr int kMaxBits = 15;         // longest code of any DEFLATE code
constexpr int kMaxLiteralCodes = 286;  // literal/length symbols a dynamic block may give lengths to
constexpr int kMaxDistanceCodes = 30;  // distance symbols with a meaning
constexpr int kFixedLiteralCodes = 288;  // the fixed code also has codes for 286 and 287
constexpr int kCodeLengthCodes = 19;

// A canonical Huffman code. count[len] is the number of codes of each length
// (count[0] the number of symbols that have none); symbol[] lists the symbols
// with a code, ordered by their codes, which for a canonical code means by
// length and, within one length, by symbol value (RFC 1951 3.2.2).
struct Huffman {
  std::int16_t* count;   // kMaxBits + 1 entries
  std::int16_t* symbol;  // one entry per symbol of the alphabet
};

// Builds the code that `length[0..n-1]` (each 0..15) describe. Returns the
// number of codes of length kMaxBits left unused: 0 for a complete code,
// negative for an over-subscribed one (more codes than the lengths allow,
// decoding would be ambiguous), positive for an incomplete one (some bit
// strings are no code; a set with no codes at all is the extreme case). The
// tables are filled in every case except over-subscription, so the caller
// decides which incomplete codes to accept.
int BuildHuffman(Huffman* h, const std::uint8_t* length, int n) {
  for (int len = 0; len <= kMaxBits; ++len) h->count[len] = 0;
  for (int symbol = 0; symbol < n; ++symbol) h->count[length[symbol]]++;

  // One code of length 0 is all there is at the start; each further bit
  // doubles the codes available, and each length's codes use some of them.
  int left = 1;
  for (int len = 1; len <= kMaxBits; ++len) {
    left <<= 1;
    left -= h->count[len];
    if (left < 0) return left;
  }

  // Where each length's symbols start in symbol[], then the symbols in order.
  std::int16_t offset[kMaxBits + 1];
  offset[1] = 0;
  for (int len = 1; len < kMaxBits; ++len) offset[len + 1] = offset[len] + h->count[len];
  for (int symbol = 0; symbol < n; ++symbol) {
    if (length[symbol] != 0) h->symbol[offset[length[symbol]]++] = static_cast<std::int16_t>(symbol);
  }
  return left;
}

// True when an incomplete code is a single code of length 1: the one kind of
// incomplete code a stream may carry (RFC 1951 3.2.7 allows one distance code
// written with one bit; a literal/length code that has only the end of block
// is the same case). The unused bit string then decodes as no code.
bool IsSingleOneBitCode(const Huffman* h, int n) {
  return h->count[1] == 1 && h->count[0] == n - 1;
}

// One inflate: the input, its bits in hand, and the output.
struct Inflate {
  ByteSource in;             // a copy of the caller's, moved along as it is read
  std::uint64_t bits;        // bits in hand, the next one in bit 0
  int bit_count;             // how many: 0..64
  std::uint8_t* out_start;   // the output, which is also the window
  std::uint8_t* out;         // next byte to write
  std::uint8_t* out_end;     // end of the output
};

// The current piece of the input is used up: on to the next one, if any.
inline bool NextPiece(ByteSource* in) { return in->more != nullptr && in->more(in); }

// Tops up the bits in hand a byte at a time, as far as the input and 64 bits
// allow. This is where every byte of the input is read. It never fails: the
// input running out is noticed by whoever needs more bits than are in hand.
// Whole bytes go in, so the bits in hand are always the unused bits of the
// byte being read plus whole bytes: bit_count % 8 of them belong to that
// byte, which is what a stored block and the trailer drop.
inline void Fill(Inflate* s) {
  while (s->bit_count <= 56) {
    if (s->in.next == s->in.end && !NextPiece(&s->in)) return;
    s->bits |= std::uint64_t{*s->in.next++} << s->bit_count;
    s->bit_count += 8;
  }
}

// Takes `need` bits (0..16), least significant first: DEFLATE packs its
// fixed-width fields starting at the low bit of each byte. Returns the value,
// or kInflateInputEnded when the input has fewer bits left.
inline int Bits(Inflate* s, int need) {
  if (s->bit_count < need) {
    Fill(s);
    if (s->bit_count < need) return kInflateInputEnded;
  }
  const int value = static_cast<int>(s->bits & ((std::uint64_t{1} << need) - 1));
  s->bits >>= need;
  s->bit_count -= need;
  return value;
}

// Decodes one symbol of the code `h`. Huffman codes are packed starting with
// their most significant bit, so the code is assembled a bit at a time from
// the top. The canonical codes of one length are consecutive numbers: `first`
// is the first code of the current length and `index` where that length's
// symbols start in symbol[]. A code shorter than the current length was
// already passed over, so code >= first throughout and only this length's
// codes need checking. Unsigned: no sum here can pass 2^16.
// Returns the symbol, kInflateBadCode for bits that are no code of an
// incomplete set, or kInflateInputEnded.
inline int Decode(Inflate* s, const Huffman* h) {
  if (s->bit_count < kMaxBits) Fill(s);
  const int available = s->bit_count < kMaxBits ? s->bit_count : kMaxBits;
  const std::int16_t* const count = h->count;
  std::uint64_t bits = s->bits;
  unsigned code = 0;   // the bits taken so far
  unsigned first = 0;  // first code of length len
  unsigned index = 0;  // index of that code's symbol in symbol[]
  for (int len = 1; len <= available; ++len) {
    code |= static_cast<unsigned>(bits & 1);
    bits >>= 1;
    const unsigned codes = static_cast<unsigned>(count[len]);
    if (code < first + codes) {  // one of this length's codes
      s->bits = bits;
      s->bit_count -= len;
      return h->symbol[index + (code - first)];
    }
    index += codes;
    first = (first + codes) << 1;
    code <<= 1;
  }
  return available < kMaxBits ? kInflateInputEnded : kInflateBadCode;
}

// A stored block, after its 3 header bits: the rest of the current byte is
// dropped, then LEN and NLEN (16 bits each, little-endian, NLEN the one's
// complement of LEN), then LEN bytes copied as they are. Those bytes may
// already be in hand as whole bytes of the bit buffer; the rest come straight
// from the source's pieces, possibly from several.
int Stored(Inflate* s) {
  const int drop = s->bit_count & 7;
  s->bits >>= drop;
  s->bit_count -= drop;

  const int len = Bits(s, 16);
  if (len < 0) return len;
  const int nlen = Bits(s, 16);
  if (nlen < 0) return nlen;
  if (nlen != (~len & 0xFFFF)) return kInflateStoredLengthMismatch;
  if (len > s->out_end - s->out) return kInflateOutputFull;

  std::size_t left = static_cast<std::size_t>(len);
  while (left > 0 && s->bit_count >= 8) {
    *s->out++ = static_cast<std::uint8_t>(s->bits);
    s->bits >>= 8;
    s->bit_count -= 8;
    --left;
  }
  while (left > 0) {
    if (s->in.next == s->in.end && !NextPiece(&s->in)) return kInflateInputEnded;
    const std::size_t here = static_cast<std::size_t>(s->in.end - s->in.next);
    const std::size_t take = here < left ? here : left;
    std::memcpy(s->out, s->in.next, take);  // input and output never overlap
    s->out += take;
    s->in.next += take;
    left -= take;
  }
  return kInflateOk;
}

// Base values and extra bits of the 29 length symbols 257..285 and the 30
// distance symbols 0..29 (RFC 1951 3.2.5). Symbol 285 is 258 with no extra
// bits, not the 259..290 that the pattern would give.
constexpr std::int16_t kLengthBase[29] = {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
    35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::int16_t kLengthExtra[29] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
    3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::uint16_t kDistanceBase[30] = {
    1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
    257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::int16_t kDistanceExtra[30] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6,
    7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Records where the output got to and passes `result` on: how Codes() leaves.
inline int Leave(Inflate* s, std::uint8_t* out, int result) {
  s->out = out;
  return result;
}

// The body of a compressed block, fixed or dynamic alike: symbols of the
// literal/length code until the end of block (256). 0..255 are literal bytes.
// 257..285 are match lengths, each followed by its extra bits, then a symbol
// of the distance code and its extra bits. The match repeats `length` bytes
// starting `distance` bytes back in the output.
//
// The output pointers live in locals here: a byte stored through a pointer
// may alias anything, so fields of *s would be reloaded after every byte.
int Codes(Inflate* s, const Huffman* lencode, const Huffman* distcode) {
  std::uint8_t* out = s->out;
  std::uint8_t* const out_end = s->out_end;
  const std::uint8_t* const out_start = s->out_start;
  for (;;) {
    int symbol = Decode(s, lencode);
    if (symbol < 0) return Leave(s, out, symbol);
    if (symbol < 256) {
      if (out == out_end) return Leave(s, out, kInflateOutputFull);
      *out++ = static_cast<std::uint8_t>(symbol);
      continue;
    }
    if (symbol == 256) return Leave(s, out, kInflateOk);

    symbol -= 257;
    if (symbol >= 29) return Leave(s, out, kInflateBadLengthSymbol);  // 286, 287: in the fixed code, meaning nothing
    const int length_extra = Bits(s, kLengthExtra[symbol]);
    if (length_extra < 0) return Leave(s, out, length_extra);
    const int length = kLengthBase[symbol] + length_extra;

    // Below 30 when found: a dynamic distance code has at most 30 symbols,
    // and the fixed one gives no code to 30 and 31.
    symbol = Decode(s, distcode);
    if (symbol < 0) return Leave(s, out, symbol);
    const int distance_extra = Bits(s, kDistanceExtra[symbol]);
    if (distance_extra < 0) return Leave(s, out, distance_extra);
    const int distance = kDistanceBase[symbol] + distance_extra;

    if (distance > out - out_start) return Leave(s, out, kInflateDistanceTooFar);
    if (length > out_end - out) return Leave(s, out, kInflateOutputFull);

    // Byte by byte on purpose: when the distance is shorter than the length
    // the match overlaps the bytes it is producing (distance 1 repeats one
    // byte, distance 2 a pair), and each byte must be read after it was
    // written. memcpy or memmove would copy the old bytes instead.
    const std::uint8_t* from = out - distance;
    for (int i = 0; i < length; ++i) *out++ = *from++;
  }
}

// The fixed codes (RFC 1951 3.2.6): literal/length symbols 0..143 have
// 8-bit codes, 144..255 9 bits, 256..279 7 bits, 280..287 8 bits; the
// distance symbols have 5-bit codes. Only 30 distance symbols are given
// codes, so the bit strings of 30 and 31 are no code.
struct FixedCodes {
  std::int16_t lencount[kMaxBits + 1], lensymbol[kFixedLiteralCodes];
  std::int16_t distcount[kMaxBits + 1], distsymbol[kMaxDistanceCodes];
};

FixedCodes BuildFixedCodes() {
  FixedCodes codes;
  Huffman lencode = {codes.lencount, codes.lensymbol};
  Huffman distcode = {codes.distcount, codes.distsymbol};
  std::uint8_t length[kFixedLiteralCodes];
  int symbol = 0;
  for (; symbol < 144; ++symbol) length[symbol] = 8;
  for (; symbol < 256; ++symbol) length[symbol] = 9;
  for (; symbol < 280; ++symbol) length[symbol] = 7;
  for (; symbol < kFixedLiteralCodes; ++symbol) length[symbol] = 8;
  BuildHuffman(&lencode, length, kFixedLiteralCodes);
  for (symbol = 0; symbol < kMaxDistanceCodes; ++symbol) length[symbol] = 5;
  BuildHuffman(&distcode, length, kMaxDistanceCodes);
  return codes;
}

// A block of the fixed codes. Built once, on first use, as puff does: a
// stream may hold thousands of tiny fixed blocks, and rebuilding the tables
// for each would cost far more than their codes.
int Fixed(Inflate* s) {
  static FixedCodes codes = BuildFixedCodes();  // never written after
  const Huffman lencode = {codes.lencount, codes.lensymbol};
  const Huffman distcode = {codes.distcount, codes.distsymbol};
  return Codes(s, &lencode, &distcode);
}

// A block of dynamic codes (RFC 1951 3.2.7). Its header:
//   HLIT  5 bits, number of literal/length lengths - 257 (at most 286 in all)
//   HDIST 5 bits, number of distance lengths - 1 (at most 30)
//   HCLEN 4 bits, number of code-length code lengths - 4
// then HCLEN + 4 lengths of 3 bits for the code-length code, in the order
// below (the ones most often unused come last), then the HLIT + 257
// literal/length and HDIST + 1 distance code lengths, written in that code as
// one sequence: a repeat may run from the one into the other. Symbols 0..15
// are lengths; 16 repeats the previous length 3..6 times (2 extra bits), 17
// repeats zero 3..10 times (3 bits), 18 repeats zero 11..138 times (7 bits).
//
// What is accepted of the code sets: the code-length code must be complete.
// The literal/length code must give symbol 256 a length and be complete,
// except that a single code of length 1 is allowed (as for distances). The
// distance code must be complete, or a single code of length 1, or empty: a
// block of literals only needs no distances, and any match in it fails.
// Over-subscribed codes always fail.
int Dynamic(Inflate* s) {
  static constexpr std::uint8_t kOrder[kCodeLengthCodes] = {
      16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

  std::int16_t lencount[kMaxBits + 1], lensymbol[kMaxLiteralCodes];
  std::int16_t distcount[kMaxBits + 1], distsymbol[kMaxDistanceCodes];
  Huffman lencode = {lencount, lensymbol};
  Huffman distcode = {distcount, distsymbol};
  std::uint8_t length[kMaxLiteralCodes + kMaxDistanceCodes];

  const int hlit = Bits(s, 5);
  if (hlit < 0) return hlit;
  const int hdist = Bits(s, 5);
  if (hdist < 0) return hdist;
  const int hclen = Bits(s, 4);
  if (hclen < 0) return hclen;
  const int nlen = hlit + 257;
  const int ndist = hdist + 1;
  const int ncode = hclen + 4;
  if (nlen > kMaxLiteralCodes || ndist > kMaxDistanceCodes) return kInflateTooManyLengths;

  // The code-length code, built in the literal/length tables for the time
  // being.
  int index = 0;
  for (; index < ncode; ++index) {
    const int len = Bits(s, 3);
    if (len < 0) return len;
    length[kOrder[index]] = static_cast<std::uint8_t>(len);
  }
  for (; index < kCodeLengthCodes; ++index) length[kOrder[index]] = 0;
  if (BuildHuffman(&lencode, length, kCodeLengthCodes) != 0) return kInflateBadCodeLengthCode;

  index = 0;
  while (index < nlen + ndist) {
    int symbol = Decode(s, &lencode);
    if (symbol < 0) return symbol;
    if (symbol < 16) {
      length[index++] = static_cast<std::uint8_t>(symbol);
      continue;
    }
    int len = 0;  // the length to repeat: zero unless symbol 16
    int repeat;
    if (symbol == 16) {
      if (index == 0) return kInflateRepeatWithoutLength;
      len = length[index - 1];
      repeat = Bits(s, 2);
      if (repeat < 0) return repeat;
      repeat += 3;
    } else if (symbol == 17) {
      repeat = Bits(s, 3);
      if (repeat < 0) return repeat;
      repeat += 3;
    } else {
      repeat = Bits(s, 7);
      if (repeat < 0) return repeat;
      repeat += 11;
    }
    if (index + repeat > nlen + ndist) return kInflateRepeatTooLong;
    while (repeat-- > 0) length[index++] = static_cast<std::uint8_t>(len);
  }

  // Without an end-of-block code the block could never end.
  if (length[256] == 0) return kInflateNoEndOfBlock;

  int left = BuildHuffman(&lencode, length, nlen);
  if (left < 0 || (left > 0 && !IsSingleOneBitCode(&lencode, nlen))) return kInflateBadLiteralCode;
  left = BuildHuffman(&distcode, length + nlen, ndist);
  if (left < 0 || (left > 0 && distcount[0] != ndist && !IsSingleOneBitCode(&distcode, ndist))) {
    return kInflateBadDistanceCode;
  }

  return Codes(s, &lencode, &distcode);
}

// The zlib wrapper (RFC 1950) around the blocks. Its two header bytes:
// CMF, compression method in the low 4 bits (8, DEFLATE) and log2 of the
// window size minus 8 in the high 4 (at most 7, a 32K window); FLG, whose
// bit 5 asks for a preset dictionary, which a PNG never has. The check bits
// that make CMF * 256 + FLG a multiple of 31 are not tested. Then the blocks,
// each starting with its final-block bit and 2-bit type, until the final one;
// then the rest of that byte is dropped and the 4-byte Adler-32 of the data
// follows, which must be there but is not compared.
int InflateStream(Inflate* s) {
  const int cmf = Bits(s, 8);
  if (cmf < 0) return cmf;
  const int flg = Bits(s, 8);
  if (flg < 0) return flg;
  if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0) return kInflateBadHeader;

  int last;
  do {
    last = Bits(s, 1);
    if (last < 0) return last;
    const int type = Bits(s, 2);
    if (type < 0) return type;
    int result;
    switch (type) {
      case 0: result = Stored(s); break;
      case 1: result = Fixed(s); break;
      case 2: result = Dynamic(s); break;
      default: result = kInflateBadBlockType; break;
    }
    if (result != kInflateOk) return result;
  } while (!last);

  const int drop = s->bit_count & 7;
  s->bits >>= drop;
  s->bit_count -= drop;
  for (int half = 0; half < 2; ++half) {
    const int adler = Bits(s, 16);
    if (adler < 0) return adler;
  }
  return kInflateOk;
}

}  // namespace

const char* InflateStatusName(int status) {
  switch (status) {
    case kInflateOk: return "ok";
    case kInflateInputEnded: return "input ended";
    case kInflateOutputFull: return "output full";
    case kInflateBadHeader: return "bad zlib header";
    case kInflateBadBlockType: return "block type 3";
    case kInflateStoredLengthMismatch: return "stored length mismatch";
    case kInflateTooManyLengths: return "too many code lengths";
    case kInflateBadCodeLengthCode: return "bad code-length code";
    case kInflateRepeatWithoutLength: return "repeat without a length";
    case kInflateRepeatTooLong: return "repeat too long";
    case kInflateNoEndOfBlock: return "no end-of-block code";
    case kInflateBadLiteralCode: return "bad literal/length code";
    case kInflateBadDistanceCode: return "bad distance code";
    case kInflateBadCode: return "bad code";
    case kInflateBadLengthSymbol: return "bad length symbol";
    case kInflateDistanceTooFar: return "distance too far back";
  }
  return "unknown inflate status";
}

InflateStatus InflateZlib(const ByteSource* source, std::uint8_t* out, std::size_t out_size,
                          std::size_t* written) {
  Inflate s;
  s.in = *source;
  s.bits = 0;
  s.bit_count = 0;
  s.out_start = out;
  s.out = out;
  s.out_end = out != nullptr ? out + out_size : nullptr;

  const int result = InflateStream(&s);
  if (written != nullptr) *written = static_cast<std::size_t>(s.out - s.out_start);
  return static_cast<InflateStatus>(result);
}

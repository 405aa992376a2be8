// Decoding the coded data of a JPEG scan without reconstructing the picture.
//
// Every block of a Huffman-coded scan is a run of codes from the scan's
// tables, each followed by a few raw bits of value. Reading them all is what
// a decoder does before any arithmetic on the picture, so a scan that reads
// through to its last block, with its restart markers where they are due and
// its end marker right after, is one a decoder reads whole; damage that keeps
// the markers intact (bytes overwritten in the middle) almost always shows as
// a code no table holds, a block of more than 64 coefficients, a marker that
// comes early, or bytes left over.
//
// What one block holds (T.81, F.1.2 and G.1.2), by the kind of scan:
//   sequential        a DC code (size s, then s bits of difference), then AC codes
//                     of run r and size s: r zero coefficients, one of s bits;
//                     (0, 0) ends the block early, (15, 0) is sixteen zeros
//   progressive DC    the first scan of a DC bit plane codes the DC as above;
//                     each refinement scan adds one bit per block
//   progressive AC    one component, coefficients ss..se: as sequential AC, but
//                     (r, 0) for r < 15 starts an end-of-band run of 2^r blocks
//                     plus r more bits, this block included
//   AC refinement     new coefficients are +-1 (one sign bit), placed after r
//                     coefficients that are still zero; each coefficient already
//                     non-zero that is passed on the way gets one correction bit,
//                     and so does each one up to se in a block of an end-of-band
//                     run. Which coefficients are non-zero is what the history
//                     bits of each block remember from the earlier scans.

#include "picture/jpeg_scan.h"

#include <cstring>

namespace {

// Where reading the coded data stopped loading bytes.
enum class Stop : std::uint8_t {
  kNone,    // more bytes may follow
  kMarker,  // bytes[pos] is the 0xFF of a marker (a restart marker or the scan's end)
  kEnd,     // the file ends at bytes[pos] (or its last byte is a lone 0xFF)
};

// The coded data, read through a buffer of whole bytes with the stuffed
// zeros dropped. Loading stops at the first marker, so every bit in the
// buffer belongs to the scan.
struct BitReader {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t pos;        // the next byte to load
  std::uint64_t buffer;   // the low `count` bits are loaded and not yet read
  unsigned count;
  Stop stop;
};

// Loads bytes until the buffer holds more than 56 bits or a marker or the
// end of the file is reached.
void Refill(BitReader* r) {
  while (r->count <= 56 && r->stop == Stop::kNone) {
    if (r->pos >= r->size) {
      r->stop = Stop::kEnd;
      break;
    }
    const std::uint8_t byte = r->bytes[r->pos];
    if (byte == 0xFF) {
      if (r->size - r->pos < 2) {
        r->stop = Stop::kEnd;
        break;
      }
      if (r->bytes[r->pos + 1] != 0x00) {
        r->stop = Stop::kMarker;
        break;
      }
      r->pos += 2;
    } else {
      r->pos += 1;
    }
    r->buffer = (r->buffer << 8) | byte;
    r->count += 8;
  }
}

// The next bit, or -1 when the coded data has none left.
inline int GetBit(BitReader* r) {
  if (r->count == 0) {
    Refill(r);
    if (r->count == 0) return -1;
  }
  --r->count;
  return static_cast<int>((r->buffer >> r->count) & 1u);
}

// The next n bits (1 to 16) as a number, or -1 when fewer are left.
inline int GetBits(BitReader* r, unsigned n) {
  if (r->count < n) {
    Refill(r);
    if (r->count < n) return -1;
  }
  r->count -= n;
  return static_cast<int>((r->buffer >> r->count) & ((1u << n) - 1));
}

constexpr int kOutOfBits = -1;
constexpr int kNoSuchCode = -2;

// Decodes one symbol, a bit at a time: `code` holds the bits read so far,
// `first` the first code of the current length and `index` the position of
// that code's symbol. A code below first + count is one of this length.
// Because the table is not over-subscribed, code >= first at every length,
// and index + count never passes the symbols the table holds.
int DecodeSymbol(BitReader* r, const JpegHuffman& table) {
  int code = 0;
  int first = 0;
  int index = 0;
  for (int length = 1; length <= 16; ++length) {
    const int bit = GetBit(r);
    if (bit < 0) return kOutOfBits;
    code |= bit;
    const int count = table.count[length];
    if (code - count < first) return table.symbol[index + (code - first)];
    index += count;
    first = (first + count) << 1;
    code <<= 1;
  }
  return kNoSuchCode;
}

// The problem a failed DecodeSymbol stands for. Running out of bits is
// reported as the file ending; DecodeJpegScan tells a marker from the end.
FileProblem SymbolProblem(int result) {
  return result == kOutOfBits ? FileProblem::kJpegScanCut : FileProblem::kJpegBadCode;
}

// A DC difference of 8-bit samples takes up to 11 bits, of 12-bit samples
// up to 15; the format defines no more.
constexpr int kMaxDcBits = 15;

FileProblem SkipDc(BitReader* r, const JpegHuffman& dc) {
  const int bits = DecodeSymbol(r, dc);
  if (bits < 0) return SymbolProblem(bits);
  if (bits > kMaxDcBits) return FileProblem::kJpegBadCode;
  if (bits > 0 && GetBits(r, static_cast<unsigned>(bits)) < 0) return FileProblem::kJpegScanCut;
  return FileProblem::kNone;
}

// The length of an end-of-band run whose symbol has run field `run` (0 to
// 14): 2^run blocks plus `run` more bits. 0 when the bits are missing.
std::uint32_t ReadEobRun(BitReader* r, int run) {
  std::uint32_t blocks = std::uint32_t{1} << run;
  if (run > 0) {
    const int extra = GetBits(r, static_cast<unsigned>(run));
    if (extra < 0) return 0;
    blocks += static_cast<std::uint32_t>(extra);
  }
  return blocks;
}

FileProblem DecodeSequentialBlock(BitReader* r, const JpegHuffman& dc, const JpegHuffman& ac) {
  const FileProblem dc_problem = SkipDc(r, dc);
  if (dc_problem != FileProblem::kNone) return dc_problem;
  for (int k = 1; k < 64;) {
    const int symbol = DecodeSymbol(r, ac);
    if (symbol < 0) return SymbolProblem(symbol);
    const int run = symbol >> 4;
    const int bits = symbol & 15;
    if (bits == 0) {
      // (0, 0) ends the block; decoders take the undefined (r, 0), 0 < r < 15,
      // for an end of block too.
      if (run != 15) break;
      k += 16;
      if (k > 64) return FileProblem::kJpegTooManyCoefficients;
      continue;
    }
    k += run;
    if (k > 63) return FileProblem::kJpegTooManyCoefficients;
    if (GetBits(r, static_cast<unsigned>(bits)) < 0) return FileProblem::kJpegScanCut;
    ++k;
  }
  return FileProblem::kNone;
}

FileProblem DecodeAcFirst(BitReader* r, const JpegHuffman& ac, int ss, int se,
                          std::uint32_t* eob_run, std::uint64_t* history) {
  if (*eob_run > 0) {
    --*eob_run;
    return FileProblem::kNone;
  }
  for (int k = ss; k <= se;) {
    const int symbol = DecodeSymbol(r, ac);
    if (symbol < 0) return SymbolProblem(symbol);
    const int run = symbol >> 4;
    const int bits = symbol & 15;
    if (bits == 0) {
      if (run < 15) {
        const std::uint32_t blocks = ReadEobRun(r, run);
        if (blocks == 0) return FileProblem::kJpegScanCut;
        *eob_run = blocks - 1;  // this block is the first of the run
        break;
      }
      k += 16;
      if (k > se + 1) return FileProblem::kJpegTooManyCoefficients;
      continue;
    }
    k += run;
    if (k > se) return FileProblem::kJpegTooManyCoefficients;
    if (GetBits(r, static_cast<unsigned>(bits)) < 0) return FileProblem::kJpegScanCut;
    *history |= std::uint64_t{1} << k;
    ++k;
  }
  return FileProblem::kNone;
}

unsigned CountBits(std::uint64_t bits) {
  unsigned count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

FileProblem DecodeAcRefine(BitReader* r, const JpegHuffman& ac, int ss, int se,
                           std::uint32_t* eob_run, std::uint64_t* history) {
  int k = ss;
  if (*eob_run == 0) {
    for (; k <= se; ++k) {
      const int symbol = DecodeSymbol(r, ac);
      if (symbol < 0) return SymbolProblem(symbol);
      int run = symbol >> 4;
      const int bits = symbol & 15;
      if (bits == 0 && run < 15) {
        *eob_run = ReadEobRun(r, run);
        if (*eob_run == 0) return FileProblem::kJpegScanCut;
        break;  // the rest of this block is refined as the run's first block
      }
      // A new coefficient is one bit of magnitude; its sign follows the code.
      if (bits > 1) return FileProblem::kJpegBadCode;
      if (bits == 1 && GetBit(r) < 0) return FileProblem::kJpegScanCut;
      // Pass `run` coefficients that are still zero (16 for (15, 0)),
      // refining each non-zero one on the way; stop on the next zero one.
      for (; k <= se; ++k) {
        if ((*history >> k) & 1u) {
          if (GetBit(r) < 0) return FileProblem::kJpegScanCut;
        } else {
          if (run == 0) break;
          --run;
        }
      }
      if (k > se) return FileProblem::kJpegTooManyCoefficients;
      if (bits == 1) *history |= std::uint64_t{1} << k;
    }
  }
  if (*eob_run > 0) {
    // A block of the run: one correction bit for each coefficient from k to
    // se that is already non-zero, and nothing else.
    if (k <= se) {
      const std::uint64_t band = (se == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (se + 1)) - 1) &
                                 ~((std::uint64_t{1} << k) - 1);
      unsigned corrections = CountBits(*history & band);
      while (corrections > 0) {
        const unsigned n = corrections < 16 ? corrections : 16;
        if (GetBits(r, n) < 0) return FileProblem::kJpegScanCut;
        corrections -= n;
      }
    }
    --*eob_run;
  }
  return FileProblem::kNone;
}

// How the blocks of a scan are coded.
enum class BlockCoding : std::uint8_t { kSequential, kDcFirst, kDcRefine, kAcFirst, kAcRefine };

BlockCoding CodingOf(const JpegFrame& frame, const JpegScan& scan) {
  if (!frame.progressive) return BlockCoding::kSequential;
  if (scan.ss == 0) return scan.ah == 0 ? BlockCoding::kDcFirst : BlockCoding::kDcRefine;
  return scan.ah == 0 ? BlockCoding::kAcFirst : BlockCoding::kAcRefine;
}

// The block at column `x`, row `y` of component `c` (scan position `i`).
FileProblem DecodeBlock(BlockCoding coding, const JpegFrame& frame, const JpegScan& scan, int i,
                        std::uint32_t x, std::uint32_t y, BitReader* r, std::uint32_t* eob_run) {
  const JpegComponent& component = frame.component[scan.component[i]];
  switch (coding) {
    case BlockCoding::kSequential:
      return DecodeSequentialBlock(r, *scan.dc[i], *scan.ac[i]);
    case BlockCoding::kDcFirst:
      return SkipDc(r, *scan.dc[i]);
    case BlockCoding::kDcRefine:
      return GetBit(r) < 0 ? FileProblem::kJpegScanCut : FileProblem::kNone;
    case BlockCoding::kAcFirst:
    case BlockCoding::kAcRefine: {
      std::uint64_t* history =
          component.history + std::uint64_t{y} * component.padded_wide + x;
      return coding == BlockCoding::kAcFirst
                 ? DecodeAcFirst(r, *scan.ac[i], scan.ss, scan.se, eob_run, history)
                 : DecodeAcRefine(r, *scan.ac[i], scan.ss, scan.se, eob_run, history);
    }
  }
  return FileProblem::kJpegBadCode;
}

// Whole bytes that may follow the last block of a scan before its marker:
// some encoders leave one or two there, which decoders pass over, so a
// photo that shows well is not called damaged for them. More than this, or
// any within a restart interval, means the codes were read out of step.
constexpr unsigned kLeftoverAtScanEnd = 4;

// At the end of a restart interval or of the scan: the rest of the current
// byte is padding, and at most `allowed` whole bytes follow before the marker.
FileProblem EndInterval(BitReader* r, unsigned allowed) {
  r->count -= r->count % 8;
  unsigned left = 0;
  for (;;) {
    if (r->count == 0) Refill(r);
    if (r->count == 0) return FileProblem::kNone;
    left += r->count / 8;
    r->count = 0;
    if (left > allowed) return FileProblem::kJpegDataAfterScan;
  }
}

// Reads the restart marker due after an interval: RSTn, n = `expected`.
FileProblem ReadRestart(BitReader* r, int expected) {
  const FileProblem problem = EndInterval(r, 0);
  if (problem != FileProblem::kNone) return problem;
  if (r->stop == Stop::kEnd) return FileProblem::kJpegScanCut;
  std::size_t at = r->pos + 1;  // fill bytes 0xFF may come before the marker's code
  while (at < r->size && r->bytes[at] == 0xFF) ++at;
  if (at >= r->size) {
    r->stop = Stop::kEnd;  // the file ends in the fill bytes: no marker after all
    return FileProblem::kJpegScanCut;
  }
  const std::uint8_t code = r->bytes[at];
  if (code < 0xD0 || code > 0xD7) return FileProblem::kJpegScanEndsEarly;
  if (code != 0xD0 + expected) return FileProblem::kJpegRestartOutOfOrder;
  r->pos = at + 1;
  r->stop = Stop::kNone;
  return FileProblem::kNone;
}

}  // namespace

bool BuildJpegHuffman(const std::uint8_t counts[16], const std::uint8_t* symbols, int symbol_count,
                      JpegHuffman* table) {
  *table = JpegHuffman{};
  int total = 0;
  int left = 1;  // codes of the current length still free
  for (int length = 1; length <= 16; ++length) {
    left <<= 1;
    left -= counts[length - 1];
    if (left < 0) return false;
    table->count[length] = counts[length - 1];
    total += counts[length - 1];
  }
  if (total != symbol_count || total > 256) return false;
  std::memcpy(table->symbol, symbols, static_cast<std::size_t>(total));
  table->defined = true;
  return true;
}

FileCheck DecodeJpegScan(const JpegFrame& frame, const JpegScan& scan, const std::uint8_t* bytes,
                         std::size_t size, std::size_t start, std::uint64_t* visits_left,
                         std::size_t* end) {
  BitReader r = {bytes, size, start, 0, 0, Stop::kNone};
  const BlockCoding coding = CodingOf(frame, scan);
  const bool interleaved = scan.component_count > 1;
  const JpegComponent& single = frame.component[scan.component[0]];
  // An interleaved scan codes whole MCUs; a one-component scan codes the
  // component's blocks alone, each its own MCU.
  const std::uint32_t across = interleaved ? frame.mcus_across : single.blocks_wide;
  const std::uint64_t mcus =
      interleaved ? std::uint64_t{frame.mcus_across} * frame.mcus_down
                  : std::uint64_t{single.blocks_wide} * single.blocks_high;
  std::uint32_t eob_run = 0;
  int next_restart = 0;
  FileProblem problem = FileProblem::kNone;

  std::uint32_t mx = 0, my = 0;  // the MCU's column and row
  std::uint32_t until_restart = scan.restart_interval;
  for (std::uint64_t m = 0; m < mcus && problem == FileProblem::kNone; ++m) {
    if (scan.restart_interval != 0) {
      if (until_restart == 0) {
        problem = ReadRestart(&r, next_restart);
        if (problem != FileProblem::kNone) break;
        next_restart = (next_restart + 1) & 7;
        eob_run = 0;
        until_restart = scan.restart_interval;
      }
      --until_restart;
    }
    for (int i = 0; i < scan.component_count && problem == FileProblem::kNone; ++i) {
      const JpegComponent& component = frame.component[scan.component[i]];
      const int h = interleaved ? component.h : 1;
      const int v = interleaved ? component.v : 1;
      for (int by = 0; by < v && problem == FileProblem::kNone; ++by) {
        for (int bx = 0; bx < h && problem == FileProblem::kNone; ++bx) {
          if (*visits_left == 0) return MakeFileCheck(FileProblem::kJpegTooLarge, r.pos);
          --*visits_left;
          problem = DecodeBlock(coding, frame, scan, i, mx * h + bx, my * v + by, &r, &eob_run);
        }
      }
    }
    if (++mx == across) {
      mx = 0;
      ++my;
    }
  }
  if (problem == FileProblem::kNone) {
    problem = EndInterval(&r, kLeftoverAtScanEnd);
    // The scan is whole; what ends it is for the caller to read.
    if (problem == FileProblem::kNone && r.stop == Stop::kEnd) problem = FileProblem::kJpegNoEndMarker;
  }
  if (problem == FileProblem::kJpegScanCut && r.stop == Stop::kMarker) {
    problem = FileProblem::kJpegScanEndsEarly;
  }
  if (problem != FileProblem::kNone) return MakeFileCheck(problem, r.pos);
  *end = r.pos;
  return MakeFileCheck(FileProblem::kNone, 0);
}

FileCheck SkipJpegScan(const std::uint8_t* bytes, std::size_t size, std::size_t start,
                       std::size_t* end) {
  std::size_t at = start;
  while (at < size) {
    const void* found = std::memchr(bytes + at, 0xFF, size - at);
    if (found == nullptr) break;
    at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
    std::size_t code = at + 1;
    while (code < size && bytes[code] == 0xFF) ++code;
    if (code >= size) break;
    const std::uint8_t marker = bytes[code];
    if (marker != 0x00 && (marker < 0xD0 || marker > 0xD7)) {
      *end = at;
      return MakeFileCheck(FileProblem::kNone, 0);
    }
    at = code + 1;  // a stuffed byte or a restart marker
  }
  return MakeFileCheck(FileProblem::kJpegScanCut, size);
}

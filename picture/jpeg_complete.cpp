// The JPEG completeness walk.
//
// A JPEG is a run of markers after its SOI: 0xFF, any number of 0xFF fill
// bytes, then the marker's code. The standalone markers (TEM 01, RST0..RST7
// D0..D7, SOI D8, EOI D9) stand alone; every other is followed by a 16-bit
// big-endian length that counts itself and the segment's data. The segments
// that matter here:
//
//   SOFn  C0..CF but C4, C8, CC: the frame header. Precision (1 byte), lines
//         and samples per line (2 bytes each), Nf components of 3 bytes each:
//         id, sampling factors h (high nibble) and v, quantization table.
//         C0 baseline, C1 extended and C2 progressive are Huffman-coded DCT
//         frames, which are decoded; the others (lossless C3, hierarchical
//         C5..C7 and CD..CF, arithmetic C9..CB and CD..CF) are walked only.
//   DHT   C4: tables, each a class and id byte (AC 1 or DC 0 in the high
//         nibble, id 0..3), 16 counts of codes by length and the symbols.
//   DQT   DB: tables, each a precision and id byte (8-bit 0 or 16-bit 1 in the
//         high nibble, id 0..3) and 64 entries of that precision.
//   DRI   DD: the number of MCUs between restart markers (0: none).
//   DHP   DE: the header of a hierarchical file, before its frames.
//   SOS   DA: the scan header, Ns components of 2 bytes each (id, DC table in
//         the high nibble, AC table), then Ss, Se and Ah/Al; the coded data
//         follows it up to the next marker.
//
// The walk ends at EOI. Running out of bytes on the way means the file was
// cut; anything that contradicts what came before means it was damaged.

#include "picture/jpeg_complete.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "picture/jpeg_scan.h"

namespace {

constexpr std::uint8_t kSof0 = 0xC0;
constexpr std::uint8_t kSof1 = 0xC1;
constexpr std::uint8_t kSof2 = 0xC2;
constexpr std::uint8_t kDht = 0xC4;
constexpr std::uint8_t kJpg = 0xC8;
constexpr std::uint8_t kDac = 0xCC;
constexpr std::uint8_t kRst0 = 0xD0;
constexpr std::uint8_t kRst7 = 0xD7;
constexpr std::uint8_t kSoi = 0xD8;
constexpr std::uint8_t kEoi = 0xD9;
constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDqt = 0xDB;
constexpr std::uint8_t kDri = 0xDD;
constexpr std::uint8_t kDhp = 0xDE;
constexpr std::uint8_t kTem = 0x01;

// Successive approximation shifts beyond this mean nothing for samples of
// up to 12 bits (a DCT coefficient of 12-bit samples has 15 bits).
constexpr int kMaxApproximationBit = 13;

std::uint32_t Big16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

bool IsFrameHeader(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != kDht && marker != kJpg && marker != kDac;
}

struct FreeHistory {
  void operator()(std::uint64_t* p) const { std::free(p); }
};

// What the walk has seen so far.
struct JpegWalk {
  JpegHuffman dc[4];
  JpegHuffman ac[4];
  bool quant_defined[4];
  std::uint32_t restart_interval;
  bool hierarchical;
  bool frame_seen;
  bool decoded;      // the frame's scans are decoded (frame is filled in)
  bool scan_seen;
  JpegFrame frame;
  std::unique_ptr<std::uint64_t, FreeHistory> history;
  std::uint64_t visits_left;
};

std::uint32_t CeilDiv(std::uint32_t a, std::uint32_t b) { return (a + b - 1) / b; }

// Counts the blocks of a decoded frame's components and, for a progressive
// frame, allocates their history bits.
FileProblem PlanFrame(JpegWalk* walk) {
  JpegFrame& frame = walk->frame;
  std::uint32_t hmax = 1, vmax = 1;
  for (int c = 0; c < frame.component_count; ++c) {
    if (frame.component[c].h > hmax) hmax = frame.component[c].h;
    if (frame.component[c].v > vmax) vmax = frame.component[c].v;
  }
  frame.mcus_across = CeilDiv(frame.width, 8 * hmax);
  frame.mcus_down = CeilDiv(frame.height, 8 * vmax);
  std::uint64_t total = 0;
  for (int c = 0; c < frame.component_count; ++c) {
    JpegComponent& component = frame.component[c];
    // A component's samples: ceil(width x h / hmax) by ceil(height x v / vmax).
    component.blocks_wide = CeilDiv(CeilDiv(frame.width * component.h, hmax), 8);
    component.blocks_high = CeilDiv(CeilDiv(frame.height * component.v, vmax), 8);
    component.padded_wide = frame.mcus_across * component.h;
    component.padded_high = frame.mcus_down * component.v;
    total += std::uint64_t{component.padded_wide} * component.padded_high;
  }
  if (!frame.progressive) return FileProblem::kNone;
  if (total > kJpegMaxFrameBlocks) return FileProblem::kJpegTooLarge;
  walk->history.reset(static_cast<std::uint64_t*>(
      std::calloc(static_cast<std::size_t>(total), sizeof(std::uint64_t))));
  if (walk->history == nullptr) return FileProblem::kOutOfMemory;
  std::uint64_t* next = walk->history.get();
  for (int c = 0; c < frame.component_count; ++c) {
    JpegComponent& component = frame.component[c];
    component.history = next;
    next += std::uint64_t{component.padded_wide} * component.padded_high;
  }
  return FileProblem::kNone;
}

// SOFn: `data` is the segment after its length, `length` bytes.
FileProblem ReadFrame(JpegWalk* walk, std::uint8_t marker, const std::uint8_t* data,
                      std::size_t length) {
  if (walk->frame_seen && !walk->hierarchical) return FileProblem::kJpegMisplacedMarker;
  if (length < 6) return FileProblem::kJpegBadSegment;
  const int count = data[5];
  if (length != 6 + 3 * std::size_t(count)) return FileProblem::kJpegBadSegment;
  walk->frame_seen = true;
  walk->decoded = !walk->hierarchical && (marker == kSof0 || marker == kSof1 || marker == kSof2) &&
                  count <= kJpegMaxComponents;
  if (!walk->decoded) return FileProblem::kNone;

  JpegFrame& frame = walk->frame;
  frame = JpegFrame{};
  frame.progressive = marker == kSof2;
  const std::uint8_t precision = data[0];
  frame.height = Big16(data + 1);
  frame.width = Big16(data + 3);
  frame.component_count = count;
  // Zero lines would be given by a DNL segment after the first scan, which
  // the decoders the player relies on do not read.
  if ((precision != 8 && precision != 12) || frame.width == 0 || frame.height == 0 || count == 0) {
    return FileProblem::kJpegBadSegment;
  }
  for (int c = 0; c < count; ++c) {
    const std::uint8_t* field = data + 6 + 3 * c;
    JpegComponent& component = frame.component[c];
    component.id = field[0];
    component.h = field[1] >> 4;
    component.v = field[1] & 15;
    component.quant_table = field[2];
    if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 ||
        component.quant_table > 3) {
      return FileProblem::kJpegBadSegment;
    }
    for (int other = 0; other < c; ++other) {
      if (frame.component[other].id == component.id) return FileProblem::kJpegBadSegment;
    }
  }
  return PlanFrame(walk);
}

FileProblem ReadHuffmanTables(JpegWalk* walk, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    if (length < 17) return FileProblem::kJpegBadSegment;
    const int table_class = data[0] >> 4;
    const int id = data[0] & 15;
    if (table_class > 1 || id > 3) return FileProblem::kJpegBadSegment;
    int symbols = 0;
    for (int i = 1; i <= 16; ++i) symbols += data[i];
    if (symbols > 256) return FileProblem::kJpegBadTable;
    if (length < 17 + std::size_t(symbols)) return FileProblem::kJpegBadSegment;
    JpegHuffman* table = table_class == 0 ? &walk->dc[id] : &walk->ac[id];
    if (!BuildJpegHuffman(data + 1, data + 17, symbols, table)) return FileProblem::kJpegBadTable;
    data += 17 + symbols;
    length -= 17 + std::size_t(symbols);
  }
  return FileProblem::kNone;
}

FileProblem ReadQuantTables(JpegWalk* walk, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const int precision = data[0] >> 4;
    const int id = data[0] & 15;
    if (precision > 1 || id > 3) return FileProblem::kJpegBadSegment;
    const std::size_t table_size = 1 + 64 * std::size_t(precision + 1);
    if (length < table_size) return FileProblem::kJpegBadSegment;
    walk->quant_defined[id] = true;
    data += table_size;
    length -= table_size;
  }
  return FileProblem::kNone;
}

// The progression a progressive scan may take: a DC scan (Ss 0) codes the DC
// alone, of any components; an AC scan codes a band Ss..Se of one component;
// a refinement (Ah not 0) adds the one bit Al = Ah - 1.
bool ValidProgression(const JpegScan& scan) {
  if (scan.ss == 0) {
    if (scan.se != 0) return false;
  } else if (scan.se < scan.ss || scan.component_count != 1) {
    return false;
  }
  if (scan.ah != 0 && scan.al != scan.ah - 1) return false;
  return scan.al <= kMaxApproximationBit;
}

// SOS of a decoded frame: the scan's components, tables and band.
FileProblem ReadScan(const JpegWalk& walk, const std::uint8_t* data, JpegScan* scan) {
  const JpegFrame& frame = walk.frame;
  *scan = JpegScan{};
  scan->component_count = data[0];
  scan->restart_interval = walk.restart_interval;
  const std::uint8_t* band = data + 1 + 2 * scan->component_count;
  scan->ss = band[0];
  scan->se = band[1];
  scan->ah = band[2] >> 4;
  scan->al = band[2] & 15;
  if (scan->se > 63 || scan->ss > scan->se || scan->ah > kMaxApproximationBit ||
      scan->al > kMaxApproximationBit) {
    return FileProblem::kJpegBadSegment;
  }
  if (frame.progressive && !ValidProgression(*scan)) return FileProblem::kJpegBadSegment;
  // Which tables the scan's blocks use: sequential both, a first DC scan
  // the DC table, an AC scan the AC table, a DC refinement none.
  const bool needs_dc = !frame.progressive || (scan->ss == 0 && scan->ah == 0);
  const bool needs_ac = !frame.progressive || scan->ss > 0;

  int blocks_per_mcu = 0;
  for (int i = 0; i < scan->component_count; ++i) {
    const std::uint8_t id = data[1 + 2 * i];
    const int dc = data[2 + 2 * i] >> 4;
    const int ac = data[2 + 2 * i] & 15;
    int found = -1;
    for (int c = 0; c < frame.component_count; ++c) {
      if (frame.component[c].id == id) found = c;
    }
    if (found < 0 || dc > 3 || ac > 3) return FileProblem::kJpegBadSegment;
    for (int other = 0; other < i; ++other) {
      if (scan->component[other] == found) return FileProblem::kJpegBadSegment;
    }
    scan->component[i] = found;
    const JpegComponent& component = frame.component[found];
    blocks_per_mcu += component.h * component.v;
    if (!walk.quant_defined[component.quant_table]) return FileProblem::kJpegUndefinedTable;
    if (needs_dc) {
      if (!walk.dc[dc].defined) return FileProblem::kJpegUndefinedTable;
      scan->dc[i] = &walk.dc[dc];
    }
    if (needs_ac) {
      if (!walk.ac[ac].defined) return FileProblem::kJpegUndefinedTable;
      scan->ac[i] = &walk.ac[ac];
    }
  }
  if (scan->component_count > 1 && blocks_per_mcu > kJpegMaxBlocksPerMcu) {
    return FileProblem::kJpegBadSegment;
  }
  return FileProblem::kNone;
}

// SOS, its marker at bytes[marker_at] and its length field at
// bytes[segment]: the header, then its coded data, decoded or passed over. On
// success `next` is where the marker after the coded data starts.
FileCheck ReadScanAndData(JpegWalk* walk, const std::uint8_t* bytes, std::size_t size,
                          std::size_t marker_at, std::size_t segment, std::size_t length,
                          std::size_t* next) {
  const std::uint8_t* data = bytes + segment + 2;
  const std::size_t data_length = length - 2;
  if (!walk->frame_seen) return MakeFileCheck(FileProblem::kJpegNoFrame, marker_at);
  if (data_length < 1) return MakeFileCheck(FileProblem::kJpegBadSegment, marker_at);
  const int count = data[0];
  if (count < 1 || count > 4 || data_length != 4 + 2 * std::size_t(count)) {
    return MakeFileCheck(FileProblem::kJpegBadSegment, marker_at);
  }
  walk->scan_seen = true;
  const std::size_t coded = segment + length;
  if (!walk->decoded) return SkipJpegScan(bytes, size, coded, next);
  JpegScan scan;
  const FileProblem problem = ReadScan(*walk, data, &scan);
  if (problem != FileProblem::kNone) return MakeFileCheck(problem, marker_at);
  return DecodeJpegScan(walk->frame, scan, bytes, size, coded, &walk->visits_left, next);
}

// A segment other than SOS, with `length` bytes after its marker code at
// bytes[segment].
FileProblem ReadSegment(JpegWalk* walk, std::uint8_t marker, const std::uint8_t* segment,
                        std::size_t length) {
  const std::uint8_t* data = segment + 2;
  const std::size_t data_length = length - 2;
  if (IsFrameHeader(marker)) return ReadFrame(walk, marker, data, data_length);
  switch (marker) {
    case kDht:
      return ReadHuffmanTables(walk, data, data_length);
    case kDqt:
      return ReadQuantTables(walk, data, data_length);
    case kDri:
      if (data_length != 2) return FileProblem::kJpegBadSegment;
      walk->restart_interval = Big16(data);
      return FileProblem::kNone;
    case kDhp:
      if (walk->frame_seen) return FileProblem::kJpegMisplacedMarker;
      walk->hierarchical = true;
      return FileProblem::kNone;
    default:
      return FileProblem::kNone;  // application data, comments, and the like
  }
}

}  // namespace

FileCheck CheckJpegComplete(const std::uint8_t* bytes, std::size_t size) {
  // The tables are a few kilobytes: on the heap, as is the history.
  std::unique_ptr<JpegWalk> walk(new (std::nothrow) JpegWalk());
  if (walk == nullptr) return MakeFileCheck(FileProblem::kOutOfMemory, 0);
  walk->visits_left = kJpegMaxBlockVisits;
  std::size_t at = 2;  // past SOI
  for (;;) {
    if (at >= size) return MakeFileCheck(FileProblem::kJpegNoEndMarker, at);
    if (bytes[at] != 0xFF) return MakeFileCheck(FileProblem::kJpegNoMarker, at);
    const std::size_t marker_at = at;
    while (at < size && bytes[at] == 0xFF) ++at;
    if (at >= size) return MakeFileCheck(FileProblem::kJpegNoEndMarker, marker_at);
    const std::uint8_t marker = bytes[at++];
    if (marker == kEoi) {
      if (!walk->scan_seen) return MakeFileCheck(FileProblem::kJpegNoFrame, marker_at);
      return MakeFileCheck(FileProblem::kNone, 0);
    }
    if (marker == kTem || (marker >= kRst0 && marker <= kRst7)) continue;
    if (marker == kSoi) return MakeFileCheck(FileProblem::kJpegMisplacedMarker, marker_at);
    if (marker == 0x00) return MakeFileCheck(FileProblem::kJpegNoMarker, marker_at);

    // A segment: its length counts itself and must lie inside the file.
    if (size - at < 2) return MakeFileCheck(FileProblem::kJpegSegmentCut, marker_at);
    const std::size_t length = Big16(bytes + at);
    if (length < 2) return MakeFileCheck(FileProblem::kJpegBadSegment, marker_at);
    if (length > size - at) return MakeFileCheck(FileProblem::kJpegSegmentCut, marker_at);
    if (marker == kSos) {
      std::size_t next = 0;
      const FileCheck scan = ReadScanAndData(walk.get(), bytes, size, marker_at, at, length, &next);
      if (scan.reason != FileProblem::kNone) return scan;
      at = next;
      continue;
    }
    const FileProblem problem = ReadSegment(walk.get(), marker, bytes + at, length);
    if (problem != FileProblem::kNone) return MakeFileCheck(problem, marker_at);
    at += length;
  }
}

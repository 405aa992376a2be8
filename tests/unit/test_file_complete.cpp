// The completeness check of picture and clip files: the small files of
// tests/data/complete/ (made by its make.sh) whole, cut and with their coded
// data overwritten, and hand-made structures of every kind with the one
// fault each that the check must name.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture/file_complete.h"
#include "picture/png_decoder.h"

// Outcomes print by their reason's text in failure messages.
static void PrintTo(const FileCheck& check, std::ostream* out) {
  static const char* const kCompleteness[] = {"complete", "cut short", "damaged", "not checked"};
  *out << kCompleteness[static_cast<int>(check.completeness)] << ": "
       << FileProblemText(check.reason) << " (at " << check.offset << ")";
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(VELBO_SOURCE_DIR) + "/tests/data/complete/" + name,
                   std::ios::binary);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << name << " is missing";
  return bytes;
}

// Checks an exact-size copy of the first `size` bytes, so that a read past
// them is caught by the sanitizer.
FileCheck Check(const Bytes& bytes, std::size_t size) {
  const Bytes copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
  return CheckFileComplete(copy.data(), copy.size());
}
FileCheck Check(const Bytes& bytes) { return Check(bytes, bytes.size()); }

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

void PutLe(Bytes* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void SetLe(Bytes* out, std::size_t at, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) (*out)[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void SetBe16(Bytes* out, std::size_t at, std::uint32_t value) {
  (*out)[at] = static_cast<std::uint8_t>(value >> 8);
  (*out)[at + 1] = static_cast<std::uint8_t>(value);
}

const char* const kJpegFixtures[] = {"baseline-444.jpg", "colour-420.jpg",  "grey.jpg",
                                     "progressive.jpg",  "restart.jpg",     "progressive-restart.jpg"};
const char* const kOtherFixtures[] = {"picture.gif", "picture.bmp", "picture.png", "clip.wav"};

// ---------------------------------------------------------------------------
// Where the parts of a well-formed JPEG lie, by a plain walk of its markers.

struct JpegPart {
  std::uint8_t marker;
  std::size_t at;           // its 0xFF
  std::size_t data;         // after its length field (after the code for standalone markers)
  std::size_t end;          // after the segment, and for SOS after its coded data
};

bool EndsCodedData(const Bytes& b, std::size_t i) {
  return b[i] == 0xFF && b[i + 1] != 0x00 && (b[i + 1] < 0xD0 || b[i + 1] > 0xD7);
}

std::vector<JpegPart> JpegParts(const Bytes& b) {
  std::vector<JpegPart> parts;
  std::size_t at = 2;
  while (at + 1 < b.size() && b[at] == 0xFF) {
    const std::uint8_t marker = b[at + 1];
    if (marker == 0xD9) {
      parts.push_back({marker, at, at + 2, at + 2});
      break;
    }
    const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
    std::size_t end = at + 2 + length;
    if (marker == 0xDA) {
      while (end + 1 < b.size() && !EndsCodedData(b, end)) ++end;
    }
    parts.push_back({marker, at, at + 4, end});
    at = end;
  }
  return parts;
}

const JpegPart& FirstPart(const std::vector<JpegPart>& parts, std::uint8_t marker) {
  for (const JpegPart& part : parts) {
    if (part.marker == marker) return part;
  }
  ADD_FAILURE() << "no marker " << std::hex << int{marker};
  return parts.front();
}

// The first byte after the header of the scan with the most coded data, and
// the end of that data.
std::pair<std::size_t, std::size_t> LongestScan(const Bytes& b) {
  std::pair<std::size_t, std::size_t> longest{0, 0};
  for (const JpegPart& part : JpegParts(b)) {
    if (part.marker != 0xDA) continue;
    const std::size_t header_end = part.at + 2 + ((std::size_t{b[part.at + 2]} << 8) | b[part.at + 3]);
    if (part.end - header_end > longest.second - longest.first) longest = {header_end, part.end};
  }
  return longest;
}

// The positions of the restart markers of a JPEG (their 0xFF).
std::vector<std::size_t> RestartMarkers(const Bytes& b) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i + 1 < b.size(); ++i) {
    if (b[i] == 0xFF && b[i + 1] >= 0xD0 && b[i + 1] <= 0xD7) found.push_back(i);
  }
  return found;
}

// ---------------------------------------------------------------------------
// The files as made, cut, extended.

// Each file whole is complete, and stays so with bytes after its end (a
// second copy of itself, as when two files are joined).
TEST(FileCompleteFixtures, WholeFilesAreComplete) {
  std::vector<std::string> names(std::begin(kJpegFixtures), std::end(kJpegFixtures));
  names.insert(names.end(), std::begin(kOtherFixtures), std::end(kOtherFixtures));
  names.push_back("clip.mp3");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bytes bytes = Fixture(name);
    const FileCheck whole = Check(bytes);
    EXPECT_EQ(whole.completeness, Completeness::kComplete) << testing::PrintToString(whole);
    EXPECT_EQ(whole.reason, FileProblem::kNone);
    EXPECT_EQ(whole.offset, 0u);
    const FileCheck joined = Check(Concat({bytes, bytes}));
    EXPECT_EQ(joined.completeness, Completeness::kComplete) << testing::PrintToString(joined);
  }
}

// Cut anywhere past its first bytes, a file is cut short: never complete,
// never taken for damaged. The cuts go every few bytes through the file,
// and include the last byte alone and, for a JPEG, the whole end marker (the
// coded data is then whole, the file is not).
TEST(FileCompleteFixtures, CutFilesAreCutShort) {
  std::vector<std::string> names(std::begin(kJpegFixtures), std::end(kJpegFixtures));
  names.insert(names.end(), std::begin(kOtherFixtures), std::end(kOtherFixtures));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Bytes bytes = Fixture(name);
    std::vector<std::size_t> cuts = {bytes.size() - 1, bytes.size() - 2};
    for (std::size_t cut = 16; cut < bytes.size(); cut += 29) cuts.push_back(cut);
    for (std::size_t cut : cuts) {
      const FileCheck check = Check(bytes, cut);
      EXPECT_EQ(check.completeness, Completeness::kCutShort)
          << "cut at " << cut << " of " << bytes.size() << ": " << testing::PrintToString(check);
    }
  }
}

// Part of the coded data of the longest scan overwritten, its markers kept:
// zeros, and separately bytes drawn at random but never 0xFF. The decoding
// goes wrong there, and the check says so no earlier than where it began.
TEST(FileCompleteFixtures, OverwrittenCodedDataIsDamaged) {
  std::mt19937 random(20240611);
  for (const char* name : kJpegFixtures) {
    const Bytes bytes = Fixture(name);
    const auto [begin, end] = LongestScan(bytes);
    ASSERT_GT(end, begin + 64) << name;
    const std::size_t from = begin + (end - begin) / 4;
    const std::size_t to = begin + (end - begin) * 3 / 4;
    for (bool zeros : {true, false}) {
      SCOPED_TRACE(std::string(name) + (zeros ? " zeros" : " random bytes"));
      Bytes damaged = bytes;
      for (std::size_t i = from; i < to; ++i) {
        // Keep every marker whole: a 0xFF and the byte after it.
        if (bytes[i] == 0xFF || bytes[i - 1] == 0xFF) continue;
        damaged[i] = zeros ? 0 : static_cast<std::uint8_t>(random() % 0xFF);
      }
      const FileCheck check = Check(damaged);
      EXPECT_EQ(check.completeness, Completeness::kDamaged) << testing::PrintToString(check);
      EXPECT_GE(check.offset, from);
    }
  }
}

// ---------------------------------------------------------------------------
// JPEG structures with one fault each, made from the files above.

struct JpegCase {
  const char* what;
  const char* file;
  std::function<void(Bytes*)> change;
  Completeness completeness;
  FileProblem reason;
};

// A segment with its marker code and data; the length is worked out.
Bytes Segment(std::uint8_t marker, const Bytes& data) {
  Bytes out = {0xFF, marker};
  out.push_back(static_cast<std::uint8_t>((data.size() + 2) >> 8));
  out.push_back(static_cast<std::uint8_t>(data.size() + 2));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

void Insert(Bytes* b, std::size_t at, const Bytes& what) {
  b->insert(b->begin() + static_cast<std::ptrdiff_t>(at), what.begin(), what.end());
}

std::size_t Find(const Bytes& b, std::uint8_t marker) {
  return FirstPart(JpegParts(b), marker).at;
}

// In the middle of the longest scan, a byte that is not part of a marker or
// a stuffed pair, nor followed by one.
std::size_t MiddleOfCodedData(const Bytes& b) {
  const auto [begin, end] = LongestScan(b);
  std::size_t i = (begin + end) / 2;
  while (b[i - 1] == 0xFF || b[i] == 0xFF || b[i + 1] == 0xFF || b[i + 2] == 0xFF) ++i;
  return i;
}

TEST(FileCompleteJpeg, OneFaultEach) {
  using C = Completeness;
  using P = FileProblem;
  const std::vector<JpegCase> cases = {
      {"a segment longer than the file", "baseline-444.jpg",
       [](Bytes* b) { SetBe16(b, Find(*b, 0xDB) + 2, 0xFFFF); }, C::kCutShort, P::kJpegSegmentCut},
      {"a segment length under 2", "baseline-444.jpg",
       [](Bytes* b) { SetBe16(b, Find(*b, 0xDB) + 2, 1); }, C::kDamaged, P::kJpegBadSegment},
      {"a scan naming Huffman tables never defined", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xDA) + 6] = 0x23; }, C::kDamaged, P::kJpegUndefinedTable},
      {"a component whose quantization table is never defined", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xC0) + 12] = 3; }, C::kDamaged, P::kJpegUndefinedTable},
      {"a scan naming a component the frame lacks", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xDA) + 5] = 9; }, C::kDamaged, P::kJpegBadSegment},
      {"a Huffman table with three codes of one bit", "baseline-444.jpg",
       [](Bytes* b) {
         Bytes table = {0x10, 3};
         table.resize(17, 0);
         table.insert(table.end(), {0x01, 0x02, 0x03});
         Insert(b, Find(*b, 0xDA), Segment(0xC4, table));
       },
       C::kDamaged, P::kJpegBadTable},
      {"a sampling factor of 5", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xC0) + 11] = 0x51; }, C::kDamaged, P::kJpegBadSegment},
      {"an MCU of 18 blocks", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xC0) + 11] = 0x44; }, C::kDamaged, P::kJpegBadSegment},
      {"a width of 0", "baseline-444.jpg",
       [](Bytes* b) { SetBe16(b, Find(*b, 0xC0) + 7, 0); }, C::kDamaged, P::kJpegBadSegment},
      {"a progressive frame of 65535 x 65535", "progressive.jpg",
       [](Bytes* b) {
         SetBe16(b, Find(*b, 0xC2) + 5, 0xFFFF);
         SetBe16(b, Find(*b, 0xC2) + 7, 0xFFFF);
       },
       C::kDamaged, P::kJpegTooLarge},
      {"a DC scan with a band past the DC", "progressive.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xDA) + 2 + 2 + 1 + 2 * 3 + 1] = 5; }, C::kDamaged,
       P::kJpegBadSegment},
      {"a scan before any frame", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xC0) + 1] = 0xE1; }, C::kDamaged, P::kJpegNoFrame},
      {"the end marker before any scan", "baseline-444.jpg",
       [](Bytes* b) {
         b->resize(Find(*b, 0xDA));
         b->insert(b->end(), {0xFF, 0xD9});
       },
       C::kDamaged, P::kJpegNoFrame},
      {"a second start of image", "baseline-444.jpg",
       [](Bytes* b) { Insert(b, 2, {0xFF, 0xD8}); }, C::kDamaged, P::kJpegMisplacedMarker},
      {"a second frame", "baseline-444.jpg",
       [](Bytes* b) {
         const JpegPart frame = FirstPart(JpegParts(*b), 0xC0);
         Insert(b, frame.end, Bytes(b->begin() + frame.at, b->begin() + frame.end));
       },
       C::kDamaged, P::kJpegMisplacedMarker},
      {"a zero where a marker is due", "baseline-444.jpg",
       [](Bytes* b) { Insert(b, Find(*b, 0xDB), {0x00}); }, C::kDamaged, P::kJpegNoMarker},
      {"fill bytes before markers", "baseline-444.jpg",
       [](Bytes* b) {
         Insert(b, b->size() - 2, {0xFF, 0xFF});
         Insert(b, Find(*b, 0xDB), {0xFF, 0xFF, 0xFF});
       },
       C::kComplete, P::kNone},
      {"a few bytes left over after the last block, as some encoders leave", "baseline-444.jpg",
       [](Bytes* b) { Insert(b, b->size() - 2, {0x00, 0x00, 0x00, 0x00}); }, C::kComplete, P::kNone},
      {"more bytes left over after the last block", "baseline-444.jpg",
       [](Bytes* b) { Insert(b, b->size() - 2, {0x00, 0x00, 0x00, 0x00, 0x00}); }, C::kDamaged,
       P::kJpegDataAfterScan},
      {"an end marker inside the coded data", "baseline-444.jpg",
       [](Bytes* b) {
         const std::size_t i = MiddleOfCodedData(*b);
         (*b)[i] = 0xFF;
         (*b)[i + 1] = 0xD9;
       },
       C::kDamaged, P::kJpegScanEndsEarly},
      {"the file ending inside the coded data", "colour-420.jpg",
       [](Bytes* b) { b->resize(MiddleOfCodedData(*b)); }, C::kCutShort, P::kJpegScanCut},
      {"the first two restart markers swapped", "restart.jpg",
       [](Bytes* b) { std::swap((*b)[RestartMarkers(*b)[0] + 1], (*b)[RestartMarkers(*b)[1] + 1]); },
       C::kDamaged, P::kJpegRestartOutOfOrder},
      {"a restart marker missing", "restart.jpg",
       [](Bytes* b) {
         const auto at = static_cast<std::ptrdiff_t>(RestartMarkers(*b)[2]);
         b->erase(b->begin() + at, b->begin() + at + 2);
       },
       C::kDamaged, P::kJpegDataAfterScan},
      {"a restart marker missing in a progressive scan", "progressive-restart.jpg",
       [](Bytes* b) {
         const auto at = static_cast<std::ptrdiff_t>(RestartMarkers(*b).back());
         b->erase(b->begin() + at, b->begin() + at + 2);
       },
       C::kDamaged, P::kJpegDataAfterScan},
      {"fill bytes before a restart marker", "restart.jpg",
       [](Bytes* b) { Insert(b, RestartMarkers(*b)[1], {0xFF, 0xFF}); }, C::kComplete, P::kNone},
      {"the file ending in fill bytes before a restart marker", "restart.jpg",
       [](Bytes* b) {
         const std::size_t at = RestartMarkers(*b)[1];
         Insert(b, at, {0xFF, 0xFF, 0xFF});
         b->resize(at + 2);
       },
       C::kCutShort, P::kJpegScanCut},
      {"a restart interval segment of 3 bytes", "restart.jpg",
       [](Bytes* b) { SetBe16(b, Find(*b, 0xDD) + 2, 5); }, C::kDamaged, P::kJpegBadSegment},
      {"an arithmetic-coded frame, walked and not decoded", "baseline-444.jpg",
       [](Bytes* b) { (*b)[Find(*b, 0xC0) + 1] = 0xC9; }, C::kComplete, P::kNone},
      {"an arithmetic-coded frame ending inside its coded data", "baseline-444.jpg",
       [](Bytes* b) {
         (*b)[Find(*b, 0xC0) + 1] = 0xC9;
         b->resize(MiddleOfCodedData(*b));
       },
       C::kCutShort, P::kJpegScanCut},
  };
  for (const JpegCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = Fixture(c.file);
    c.change(&bytes);
    const FileCheck check = Check(bytes);
    EXPECT_EQ(check.completeness, c.completeness) << testing::PrintToString(check);
    EXPECT_EQ(check.reason, c.reason) << testing::PrintToString(check);
  }
}

// ---------------------------------------------------------------------------
// The other kinds, made by hand.

// GIF: a 2 x 2 screen with a colour table of two entries, then `blocks`.
Bytes Gif(const Bytes& blocks) {
  return Concat({Text("GIF89a"), {2, 0, 2, 0, 0x80, 0, 0}, {0, 0, 0, 255, 255, 255}, blocks});
}

// An image of 2 x 2 pixels with the given LZW minimum code size, whose codes
// (value, width) are packed least significant bit first into one sub-block.
Bytes GifImage(std::uint8_t minimum_size, const std::vector<std::pair<unsigned, unsigned>>& codes) {
  Bytes data;
  std::uint32_t bits = 0;
  unsigned count = 0;
  for (const auto& [code, width] : codes) {
    bits |= code << count;
    count += width;
    while (count >= 8) {
      data.push_back(static_cast<std::uint8_t>(bits));
      bits >>= 8;
      count -= 8;
    }
  }
  if (count > 0) data.push_back(static_cast<std::uint8_t>(bits));
  Bytes image = {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0, minimum_size, static_cast<std::uint8_t>(data.size())};
  return Concat({image, data, {0}});
}

// Clear (4), four pixels, end (5): after the third pixel the next free
// entry is 8, and codes take 4 bits.
const std::vector<std::pair<unsigned, unsigned>> kFourPixels = {{4, 3}, {0, 3}, {1, 3},
                                                                {0, 3}, {1, 4}, {5, 4}};
const Bytes kGraphicControl = {0x21, 0xF9, 4, 0, 0, 0, 0, 0};

// BMP: a file header and a 40-byte info header for a picture of `width` x
// `height` at `bits` per pixel, the pixels right after `table` bytes of
// colour table, followed by `pixel_bytes` bytes.
Bytes Bmp(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
          std::size_t table, std::size_t pixel_bytes) {
  Bytes b = Text("BM");
  const std::size_t offset = 14 + 40 + table;
  PutLe(&b, offset + pixel_bytes, 4);
  PutLe(&b, 0, 4);
  PutLe(&b, offset, 4);
  PutLe(&b, 40, 4);
  PutLe(&b, static_cast<std::uint32_t>(width), 4);
  PutLe(&b, static_cast<std::uint32_t>(height), 4);
  PutLe(&b, 1, 2);
  PutLe(&b, static_cast<std::uint32_t>(bits), 2);
  PutLe(&b, compression, 4);
  PutLe(&b, pixel_bytes, 4);
  PutLe(&b, 2835, 4);
  PutLe(&b, 2835, 4);
  PutLe(&b, 0, 4);
  PutLe(&b, 0, 4);
  b.resize(b.size() + table + pixel_bytes, 0x55);
  return b;
}

// RIFF: the header with `form`, then `chunks`; the RIFF size is what
// follows it, plus `extra`.
Bytes Riff(const char* form, const Bytes& chunks, std::int64_t extra = 0) {
  Bytes b = Text("RIFF");
  PutLe(&b, static_cast<std::uint64_t>(4 + static_cast<std::int64_t>(chunks.size()) + extra), 4);
  return Concat({b, Text(form), chunks});
}

// A chunk and its pad byte (left out when `pad` is false).
Bytes Chunk(const char* id, const Bytes& data, bool pad = true) {
  Bytes b = Text(id);
  PutLe(&b, data.size(), 4);
  b.insert(b.end(), data.begin(), data.end());
  if (pad && data.size() % 2 == 1) b.push_back(0);
  return b;
}

const Bytes kWaveFormat(16, 1);

// ASF: the header object holding a file properties object that states
// `stated` bytes and `flags`, then a data object of 50 bytes.
const Bytes kAsfHeaderGuid = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                              0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
const Bytes kAsfPropertiesGuid = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr std::size_t kAsfWhole = 30 + 104 + 50;

Bytes Asf(std::uint64_t stated, std::uint32_t flags) {
  Bytes properties = kAsfPropertiesGuid;
  PutLe(&properties, 104, 8);
  properties.resize(40, 0x11);  // the file ID
  PutLe(&properties, stated, 8);
  properties.resize(88, 0);
  PutLe(&properties, flags, 4);
  properties.resize(104, 0);
  Bytes b = kAsfHeaderGuid;
  PutLe(&b, 30 + properties.size(), 8);
  PutLe(&b, 1, 4);
  b.insert(b.end(), {1, 2});
  b = Concat({b, properties});
  b.resize(b.size() + 50, 0x22);  // a data object, as far as the header cares
  return b;
}

// An ID3v2 tag of `body` bytes after its 10-byte header, with `flags`.
Bytes Id3(std::uint32_t body, std::uint8_t flags = 0) {
  Bytes b = Text("ID3");
  b.insert(b.end(), {4, 0, flags, static_cast<std::uint8_t>((body >> 21) & 0x7F),
                     static_cast<std::uint8_t>((body >> 14) & 0x7F),
                     static_cast<std::uint8_t>((body >> 7) & 0x7F),
                     static_cast<std::uint8_t>(body & 0x7F)});
  b.resize(b.size() + body + ((flags & 0x10) != 0 ? 10 : 0), 0x20);
  return b;
}

// An MPEG-1 Layer III frame of 128 kbit/s at 44.1 kHz: 417 bytes.
Bytes Mpeg1Frame() {
  Bytes b = {0xFF, 0xFB, 0x90, 0x00};
  b.resize(417, 0);
  return b;
}

Bytes Cut(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// The PNG fixture with its first IDAT chunk's data changed by `change`,
// its length field updated.
Bytes PngWithIdat(const std::function<void(Bytes*)>& change) {
  Bytes png = Fixture("picture.png");
  std::size_t at = 8;
  while (std::memcmp(&png[at + 4], "IDAT", 4) != 0) {
    at += 12 + ((std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                (std::size_t{png[at + 2]} << 8) | png[at + 3]);
  }
  const std::size_t length = (std::size_t{png[at + 2]} << 8) | png[at + 3];
  Bytes data(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
             png.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
  change(&data);
  Bytes out(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), {0, 0, static_cast<std::uint8_t>(data.size() >> 8),
                         static_cast<std::uint8_t>(data.size())});
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), {0, 0, 0, 0});  // the CRC, which nothing reads
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 12 + length), png.end());
  return out;
}

struct MadeCase {
  const char* what;
  Bytes bytes;
  Completeness completeness;
  FileProblem reason;
};

TEST(FileCompleteOtherKinds, OneFaultEach) {
  using C = Completeness;
  using P = FileProblem;
  const Bytes wav = Fixture("clip.wav");
  const Bytes mp3 = Fixture("clip.mp3");  // MPEG-2 Layer III, 32 kbit/s, 22.05 kHz: 104 bytes a frame
  const Bytes trailer = {0x3B};
  const Bytes png = Fixture("picture.png");
  const std::vector<MadeCase> cases = {
      {"GIF: whole", Gif(Concat({kGraphicControl, GifImage(2, kFourPixels), trailer})), C::kComplete,
       P::kNone},
      {"GIF: a code the table does not hold yet",
       Gif(Concat({GifImage(2, {{4, 3}, {0, 3}, {7, 3}}), trailer})), C::kDamaged, P::kGifBadCode},
      {"GIF: the next free code right after a clear", Gif(Concat({GifImage(2, {{4, 3}, {6, 3}}), trailer})),
       C::kDamaged, P::kGifBadCode},
      {"GIF: the next free code after a pixel, no end code",
       Gif(Concat({GifImage(2, {{4, 3}, {0, 3}, {6, 3}}), trailer})), C::kComplete, P::kNone},
      {"GIF: a code size of 9", Gif(Concat({GifImage(9, kFourPixels), trailer})), C::kDamaged,
       P::kGifBadCodeSize},
      {"GIF: an unknown block", Gif(Concat({GifImage(2, kFourPixels), {0x99}, trailer})), C::kDamaged,
       P::kGifBadBlock},
      {"GIF: no image", Gif(Concat({kGraphicControl, trailer})), C::kDamaged, P::kGifNoImage},
      {"GIF: no trailer", Gif(GifImage(2, kFourPixels)), C::kCutShort, P::kGifNoTrailer},
      {"GIF: cut inside an extension", Gif(Cut(kGraphicControl, 4)), C::kCutShort, P::kGifBlockCut},
      {"GIF: cut inside the colour table", Cut(Gif({}), 15), C::kCutShort, P::kGifHeaderCut},

      {"BMP: 24 bits", Bmp(3, 2, 24, 0, 0, 24), C::kComplete, P::kNone},
      {"BMP: top-down rows", Bmp(3, -2, 24, 0, 0, 24), C::kComplete, P::kNone},
      {"BMP: a byte of pixels short", Cut(Bmp(3, 2, 24, 0, 0, 24), 14 + 40 + 23), C::kCutShort,
       P::kBmpPixelsOutside},
      {"BMP: 8 bits with a colour table of 2 entries", Cut(Bmp(2, 2, 8, 0, 1024, 8), 14 + 40 + 8),
       C::kCutShort, P::kBmpPaletteOutside},
      {"BMP: 7 bits a pixel", Bmp(3, 2, 7, 0, 0, 24), C::kDamaged, P::kBmpBadHeader},
      {"BMP: compression 9", Bmp(3, 2, 24, 9, 0, 24), C::kDamaged, P::kBmpBadHeader},
      {"BMP: no width", Bmp(0, 2, 24, 0, 0, 24), C::kDamaged, P::kBmpBadHeader},
      {"BMP: the most pixels a header can announce",
       Bmp(0x7FFFFFFF, INT32_MIN, 32, 0, 0, 24), C::kCutShort, P::kBmpPixelsOutside},
      {"BMP: run-length data longer than the file", Cut(Bmp(4, 4, 8, 1, 1024, 40), 14 + 40 + 1024 + 20),
       C::kCutShort, P::kBmpPixelsOutside},
      {"BMP: pixels inside the header",
       [] {
         Bytes b = Bmp(3, 2, 24, 0, 0, 24);
         SetLe(&b, 10, 20, 4);
         return b;
       }(),
       C::kDamaged, P::kBmpBadHeader},
      {"BMP: a header of 64 bytes is no kind known",
       [] {
         Bytes b = Bmp(3, 2, 24, 0, 0, 24);
         SetLe(&b, 14, 64, 4);
         return b;
       }(),
       C::kNotChecked, P::kUnknownKind},

      {"PNG: no IEND", Cut(png, png.size() - 12), C::kCutShort, P::kPngNoEnd},
      {"PNG: an unknown critical chunk after IEND", Concat({png, {0, 0, 0, 0}, Text("ABCD"), {0, 0, 0, 0}}),
       C::kComplete, P::kNone},
      {"PNG: a zlib header of another method", PngWithIdat([](Bytes* d) { (*d)[0] = 0x00; }),
       C::kDamaged, P::kPngRefused},
      {"PNG: image data that stops short", PngWithIdat([](Bytes* d) { d->resize(d->size() / 2); }),
       C::kCutShort, P::kPngRefused},

      {"WAV: the pad of an odd last chunk left out",
       Riff("WAVE", Concat({Chunk("fmt ", kWaveFormat), Chunk("data", Bytes(5, 0x80), false)}), 1),
       C::kComplete, P::kNone},
      {"WAV: a RIFF two bytes longer than the file",
       Riff("WAVE", Concat({Chunk("fmt ", kWaveFormat), Chunk("data", Bytes(6, 0x80))}), 2),
       C::kCutShort, P::kRiffSizeBeyondFile},
      {"WAV: the sound data a byte short", Cut(wav, wav.size() - 1), C::kCutShort, P::kRiffChunkCut},
      {"WAV: a chunk past the end of its RIFF",
       Riff("WAVE", Concat({Chunk("fmt ", kWaveFormat), Chunk("data", Bytes(6, 0x80))}), -2),
       C::kDamaged, P::kRiffChunkOutside},
      {"WAV: no sound data", Riff("WAVE", Chunk("fmt ", kWaveFormat)), C::kDamaged, P::kWaveNoData},
      {"RIFF: a size under its form", Cut(Riff("WAVE", {}, -2), 12), C::kDamaged, P::kRiffBadSize},
      {"AVI: headers and frames",
       Riff("AVI ", Concat({Chunk("LIST", Concat({Text("hdrl"), Chunk("avih", Bytes(56, 0))})),
                            Chunk("LIST", Concat({Text("movi"), Chunk("00dc", Bytes(31, 7))})),
                            Chunk("idx1", Bytes(16, 0))})),
       C::kComplete, P::kNone},

      {"ASF: as long as it says", Asf(kAsfWhole, 0), C::kComplete, P::kNone},
      {"ASF: a byte shorter than it says", Asf(kAsfWhole + 1, 0), C::kCutShort, P::kAsfSizeBeyondFile},
      {"ASF: broadcast, its size unknown", Asf(kAsfWhole + 1000, 1), C::kComplete, P::kNone},
      {"ASF: cut inside the header object", Cut(Asf(kAsfWhole, 0), 100), C::kCutShort, P::kAsfHeaderCut},
      {"ASF: an object of 10 bytes",
       [] {
         Bytes b = Asf(kAsfWhole, 0);
         SetLe(&b, 30 + 16, 10, 8);
         return b;
       }(),
       C::kDamaged, P::kAsfBadObject},
      {"ASF: no file properties",
       [] {
         Bytes b = Asf(kAsfWhole, 0);
         b[30] ^= 1;
         return b;
       }(),
       C::kDamaged, P::kAsfNoFileProperties},

      {"MP3: a tag, then frames", Concat({Id3(100), mp3}), C::kComplete, P::kNone},
      {"MP3: two tags and padding, then frames", Concat({Id3(20), Id3(5, 0x10), Bytes(7, 0), mp3}),
       C::kComplete, P::kNone},
      {"MP3: cut inside the tag", Cut(Id3(100), 60), C::kCutShort, P::kId3TagCut},
      {"MP3: cut inside a second tag's name", Concat({Id3(20), Text("ID")}), C::kCutShort, P::kId3TagCut},
      {"MP3: a tag size byte over 127",
       [&] {
         Bytes b = Concat({Id3(100), mp3});
         b[8] |= 0x80;
         return b;
       }(),
       C::kDamaged, P::kId3BadSize},
      {"MP3: a tag and nothing after it", Id3(100), C::kCutShort, P::kMpegFrameCut},
      {"MP3: a tag and text after it", Concat({Id3(100), Text("not a frame")}), C::kDamaged,
       P::kMpegNoFrame},
      {"MP3: a frame of 104 bytes whole", Cut(mp3, 104), C::kComplete, P::kNone},
      {"MP3: a frame of 104 bytes cut", Cut(mp3, 103), C::kCutShort, P::kMpegFrameCut},
      {"MP3: an MPEG-1 frame of 417 bytes whole", Mpeg1Frame(), C::kComplete, P::kNone},
      {"MP3: an MPEG-1 frame of 417 bytes cut", Cut(Mpeg1Frame(), 416), C::kCutShort, P::kMpegFrameCut},
      {"MP3: bit rate index 15", Concat({{0xFF, 0xFB, 0xF0, 0x00}, Bytes(500, 0)}), C::kDamaged,
       P::kMpegBadFrameHeader},

      {"MPEG: a program stream", {0x00, 0x00, 0x01, 0xBA, 0x44, 0x00}, C::kNotChecked,
       P::kNoDeclaredSize},
      {"MPEG: a video sequence", {0x00, 0x00, 0x01, 0xB3, 0x16, 0x00}, C::kNotChecked,
       P::kNoDeclaredSize},
      {"text", Text("Bonjour"), C::kNotChecked, P::kUnknownKind},
      {"nothing", {}, C::kNotChecked, P::kUnknownKind},
      {"the first two bytes of a JPEG", {0xFF, 0xD8}, C::kNotChecked, P::kUnknownKind},
  };
  for (const MadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const FileCheck check = Check(c.bytes);
    EXPECT_EQ(check.completeness, c.completeness) << testing::PrintToString(check);
    EXPECT_EQ(check.reason, c.reason) << testing::PrintToString(check);
  }
}

// A PNG that our decoder refuses carries the decoder's reason.
TEST(FileCompleteOtherKinds, PngRefusalKeepsTheDecodersReason) {
  const FileCheck header = Check(PngWithIdat([](Bytes* d) { (*d)[0] = 0x00; }));
  EXPECT_EQ(header.png_status, kPngInflateFailed);
  Bytes critical = Fixture("picture.png");
  const Bytes chunk = Concat({{0, 0, 0, 0}, Text("ABCD"), {0, 0, 0, 0}});
  Insert(&critical, 33, chunk);  // after IHDR
  const FileCheck unknown = Check(critical);
  EXPECT_EQ(unknown.completeness, Completeness::kDamaged);
  EXPECT_EQ(unknown.png_status, kPngUnsupportedChunk);
  EXPECT_EQ(Check(Fixture("picture.png")).png_status, kPngOk);
}

// Every reason has a text of its own, and the completeness that goes with
// it: none is left to the fallback.
TEST(FileCompleteTexts, EveryReasonHasItsOwnText) {
  std::vector<std::string> seen;
  for (int r = static_cast<int>(FileProblem::kNone); r <= static_cast<int>(FileProblem::kMpegFrameCut);
       ++r) {
    const auto reason = static_cast<FileProblem>(r);
    const std::string text = FileProblemText(reason);
    EXPECT_NE(text, "unknown problem") << r;
    for (const std::string& other : seen) EXPECT_NE(text, other) << r;
    seen.push_back(text);
    EXPECT_EQ(MakeFileCheck(reason, 7).completeness, CompletenessOf(reason));
    EXPECT_EQ(CompletenessOf(reason) == Completeness::kComplete, reason == FileProblem::kNone);
  }
}

}  // namespace

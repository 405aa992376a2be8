// The inflater of PNG image data: zlib's own streams of every kind, streams
// spread over IDAT chunks and cut short, and hand-made streams for the
// headers, blocks, matches and code sets that zlib never writes. Every
// malformed stream fails for its own reason, which the tests name. The input
// and the raw buffer always sit in exact-size heap blocks, so that a read or
// write one byte outside them is caught by AddressSanitizer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "picture/inflate.h"
#include "picture/png_decoder.h"
#include "print_statuses.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Data, zlib streams and chunks.

Bytes TextData(std::size_t size) {
  static const char* const kWords[] = {"the ", "quiz ", "answer ", "question ", "score ", "picture ",
                                       "player ", "of ", "and ", "a ", "box, ", "page.\n"};
  std::mt19937 random(7);
  Bytes data;
  while (data.size() < size) {
    const char* word = kWords[random() % 12];
    data.insert(data.end(), word, word + std::strlen(word));
  }
  data.resize(size);
  return data;
}

Bytes RandomData(std::size_t size) {
  std::mt19937 random(11);
  Bytes data(size);
  for (auto& b : data) b = static_cast<std::uint8_t>(random());
  return data;
}

// Runs of one byte, from 1 to 600 long: matches at distance 1 of every length.
Bytes RunData(std::size_t size) {
  std::mt19937 random(13);
  Bytes data;
  while (data.size() < size) data.insert(data.end(), 1 + random() % 600, static_cast<std::uint8_t>(random() % 4));
  data.resize(size);
  return data;
}

// Rows of an RGB picture after PNG filtering: a filter byte, then small
// differences of a smooth gradient with noise.
Bytes ImageRowData(std::size_t size) {
  std::mt19937 random(17);
  Bytes data;
  for (int y = 0; data.size() < size; ++y) {
    data.push_back(static_cast<std::uint8_t>(y % 5));
    for (int x = 0; x < 300 * 3; ++x) data.push_back(static_cast<std::uint8_t>((x % 3) + random() % 5 + (y & 1)));
  }
  data.resize(size);
  return data;
}

Bytes Deflate(const Bytes& data, int level, int strategy) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
  Bytes stream(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = stream.data();
  z.avail_out = static_cast<uInt>(stream.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  stream.resize(z.total_out);
  deflateEnd(&z);
  return stream;
}

// Text, then bytes of two values at random: the text is stored and then
// coded with fixed codes, the rest is worth a dynamic code.
Bytes MixedData() {
  Bytes data = TextData(400);
  std::mt19937 random(19);
  for (int i = 0; i < 200; ++i) data.push_back(random() % 2 ? 'x' : 'y');
  return data;
}

// One stream with all three kinds of block: stored, then fixed codes, then
// dynamic codes, each over a third of `data`.
Bytes MixedBlockStream(const Bytes& data) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 0, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  Bytes stream(deflateBound(&z, static_cast<uLong>(data.size())) + 64);
  z.next_out = stream.data();
  z.avail_out = static_cast<uInt>(stream.size());
  const std::size_t third = data.size() / 3;
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(third);
  EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
  EXPECT_EQ(deflateParams(&z, 6, Z_FIXED), Z_OK);
  z.avail_in = static_cast<uInt>(third);
  EXPECT_EQ(deflate(&z, Z_NO_FLUSH), Z_OK);
  EXPECT_EQ(deflateParams(&z, 6, Z_DEFAULT_STRATEGY), Z_OK);
  z.avail_in = static_cast<uInt>(data.size() - 2 * third);
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  stream.resize(z.total_out);
  deflateEnd(&z);
  return stream;
}

void Put32(Bytes* png, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) png->push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(Bytes* png, const char* type, const std::uint8_t* data, std::size_t size) {
  Put32(png, static_cast<std::uint32_t>(size));
  png->insert(png->end(), type, type + 4);
  png->insert(png->end(), data, data + size);
  Put32(png, 0);  // CRC, never checked
}

// The stream in IDAT chunks cut at `cuts` (ascending; a repeated cut makes
// an empty chunk), then IEND. The first chunk's length field is byte 0.
Bytes Chunks(const Bytes& stream, const std::vector<std::size_t>& cuts = {}) {
  Bytes png;
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    PutChunk(&png, "IDAT", stream.data() + from, cut - from);
    from = cut;
  }
  PutChunk(&png, "IDAT", stream.data() + from, stream.size() - from);
  PutChunk(&png, "IEND", nullptr, 0);
  return png;
}

// ---------------------------------------------------------------------------
// Running the inflater.

struct Inflated {
  bool ok;
  std::uint32_t status;
  InflateStatus reason;
  std::uint32_t written;
  Bytes out;  // the first `written` bytes of the raw buffer
};

// Inflates the first `source_size` bytes of `png` (all of them by default)
// into a raw buffer of `raw_size` bytes. Both lie in heap blocks of exactly
// that size.
Inflated Inflate(const Bytes& png, std::size_t raw_size, std::size_t source_size = SIZE_MAX) {
  if (source_size > png.size()) source_size = png.size();
  std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[source_size]);
  if (source_size > 0) std::memcpy(source.get(), png.data(), source_size);
  std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[raw_size]);

  PngDecoder decoder{};
  decoder.source = source.get();
  decoder.source_size = static_cast<std::uint32_t>(source_size);
  decoder.first_idat = source.get();
  decoder.raw = raw.get();
  decoder.raw_size = static_cast<std::uint32_t>(raw_size);
  Inflated result{};
  result.written = 0xDEADBEEF;
  result.ok = PngInflate(&decoder, &result.written);
  result.status = decoder.status;
  result.reason = static_cast<InflateStatus>(decoder.inflate_status);
  if (result.written <= raw_size) result.out.assign(raw.get(), raw.get() + result.written);
  return result;
}

// Expects `png` to inflate to exactly `expected` in a buffer of its size.
void ExpectInflatesTo(const Bytes& png, const Bytes& expected) {
  const Inflated result = Inflate(png, expected.size());
  ASSERT_TRUE(result.ok) << InflateStatusName(result.reason);
  EXPECT_EQ(result.status, kPngOk);
  EXPECT_EQ(result.reason, kInflateOk);
  EXPECT_EQ(result.written, expected.size());
  EXPECT_TRUE(result.out == expected) << "the bytes differ";
}

// Expects `png` to fail for `reason`, the decoder's status saying so.
void ExpectFails(const Bytes& png, std::size_t raw_size, InflateStatus reason) {
  const Inflated result = Inflate(png, raw_size);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, kPngInflateFailed);
  EXPECT_EQ(result.reason, reason);
  EXPECT_LE(result.written, raw_size);
}

// ---------------------------------------------------------------------------
// Hand-made streams.

// Writes DEFLATE bits: fields least significant bit first, Huffman codes
// most significant bit first.
class BitWriter {
 public:
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) Bit((value >> i) & 1);
  }
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1);
  }
  void AlignToByte() { used_ = 0; }
  void Byte(std::uint8_t b) {
    AlignToByte();
    bytes_.push_back(b);
  }
  const Bytes& bytes() const { return bytes_; }

 private:
  void Bit(std::uint32_t bit) {
    if (used_ == 0) bytes_.push_back(0);
    bytes_.back() |= static_cast<std::uint8_t>(bit << used_);
    used_ = (used_ + 1) & 7;
  }
  Bytes bytes_;
  int used_ = 0;
};

// The codes of a canonical Huffman code with these lengths (RFC 1951 3.2.2).
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  int count[16] = {};
  for (int len : lengths) count[len]++;
  count[0] = 0;
  std::uint32_t next[16] = {};
  std::uint32_t code = 0;
  for (int len = 1; len < 16; ++len) {
    code = (code + count[len - 1]) << 1;
    next[len] = code;
  }
  std::vector<std::uint32_t> codes(lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] != 0) codes[i] = next[lengths[i]]++;
  }
  return codes;
}

// Symbols of the fixed literal/length code and of the fixed distance code.
void FixedSymbol(BitWriter* w, int symbol) {
  if (symbol < 144) w->Code(0x30 + symbol, 8);
  else if (symbol < 256) w->Code(0x190 + symbol - 144, 9);
  else if (symbol < 280) w->Code(symbol - 256, 7);
  else w->Code(0xC0 + symbol - 280, 8);
}
void FixedDistance(BitWriter* w, int symbol) { w->Code(static_cast<std::uint32_t>(symbol), 5); }

// A zlib stream: header 78 01, the DEFLATE bits, a trailer of four bytes
// (not the data's Adler-32: it is not checked).
Bytes Zlib(const BitWriter& deflate) {
  Bytes stream = {0x78, 0x01};
  stream.insert(stream.end(), deflate.bytes().begin(), deflate.bytes().end());
  stream.insert(stream.end(), {1, 2, 3, 4});
  return stream;
}

// A final block of fixed codes: the literals "ab" then a match of length 3
// (symbol 257) at distance `distance` (1..4, distance symbols 0..3).
Bytes FixedMatchStream(int distance) {
  BitWriter w;
  w.Bits(1, 1);
  w.Bits(1, 2);
  FixedSymbol(&w, 'a');
  FixedSymbol(&w, 'b');
  FixedSymbol(&w, 257);
  FixedDistance(&w, distance - 1);
  FixedSymbol(&w, 256);
  return Zlib(w);
}

// ---------------------------------------------------------------------------
// Streams made by zlib.

TEST(PngInflate, ExpandsZlibStreamsOfEveryLevelStrategyAndDataKind) {
  struct Kind {
    const char* name;
    Bytes data;
  };
  const std::size_t size = 70000;  // longer than the 32K window
  const Kind kinds[] = {{"text", TextData(size)},
                        {"random", RandomData(size)},
                        {"runs", RunData(size)},
                        {"image rows", ImageRowData(size)}};
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (const Kind& kind : kinds) {
    for (int level = 0; level <= 9; ++level) {
      for (int strategy : strategies) {
        SCOPED_TRACE(testing::Message() << kind.name << ", level " << level << ", strategy " << strategy);
        ExpectInflatesTo(Chunks(Deflate(kind.data, level, strategy)), kind.data);
      }
    }
  }
}

TEST(PngInflate, ExpandsAnEmptyStream) {
  ExpectInflatesTo(Chunks(Deflate({}, 6, Z_DEFAULT_STRATEGY)), {});
  ExpectInflatesTo(Chunks(Deflate({}, 0, Z_DEFAULT_STRATEGY)), {});
}

TEST(PngInflate, IgnoresTheAdler32Trailer) {
  const Bytes data = TextData(1000);
  Bytes stream = Deflate(data, 6, Z_DEFAULT_STRATEGY);
  for (std::size_t i = stream.size() - 4; i < stream.size(); ++i) stream[i] ^= 0x5A;
  ExpectInflatesTo(Chunks(stream), data);
}

TEST(PngInflate, SetsWrittenToTheBytesProducedWhenTheBufferIsLarger) {
  const Bytes data = TextData(5000);
  const Inflated result = Inflate(Chunks(Deflate(data, 6, Z_DEFAULT_STRATEGY)), data.size() + 100);
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(result.written, data.size());
  EXPECT_TRUE(result.out == data);
}

// Each kind of stream ends its output differently: a stored copy, a
// literal, a match.
TEST(PngInflate, FailsWithoutWritingPastARawBufferTooSmall) {
  struct Case {
    const char* name;
    Bytes data;
    int level;
    int strategy;
  };
  const Case cases[] = {{"stored", TextData(3000), 0, Z_DEFAULT_STRATEGY},
                        {"literals", RandomData(3000), 6, Z_HUFFMAN_ONLY},
                        {"matches", Bytes(3000, 'x'), 6, Z_DEFAULT_STRATEGY},
                        {"text", TextData(3000), 9, Z_DEFAULT_STRATEGY}};
  for (const Case& c : cases) {
    const Bytes png = Chunks(Deflate(c.data, c.level, c.strategy));
    for (std::size_t raw_size : {std::size_t{0}, std::size_t{1}, c.data.size() / 2, c.data.size() - 1}) {
      SCOPED_TRACE(testing::Message() << c.name << ", raw size " << raw_size);
      const Inflated result = Inflate(png, raw_size);
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.status, kPngInflateFailed);
      EXPECT_EQ(result.reason, kInflateOutputFull);
      ASSERT_LE(result.written, raw_size);
      EXPECT_TRUE(std::equal(result.out.begin(), result.out.end(), c.data.begin()));
    }
  }
}

// ---------------------------------------------------------------------------
// The inflater on its own, over sources that are not chunks.

// Hands the stream over three bytes at a time; `context` is its end.
bool NextThreeBytes(ByteSource* source) {
  const auto* stream_end = static_cast<const std::uint8_t*>(source->context);
  if (source->end == stream_end) return false;
  source->next = source->end;
  source->end = stream_end - source->end < 3 ? stream_end : source->end + 3;
  return true;
}

TEST(Inflate, ReadsASourceOfOneOrManyPieces) {
  const Bytes data = MixedData();
  const Bytes stream = MixedBlockStream(data);
  const std::uint8_t* stream_end = stream.data() + stream.size();
  const ByteSource whole = {stream.data(), stream_end, nullptr, nullptr};
  const ByteSource pieces = {stream.data(), stream.data() + 3, NextThreeBytes, stream_end};
  const ByteSource cut = {stream.data(), stream_end - 1, nullptr, nullptr};
  const struct {
    const char* name;
    ByteSource source;
    std::size_t out_size;
    InflateStatus reason;
    bool all_data;  // whether every byte of the data was written
  } cases[] = {
      {"one piece", whole, data.size(), kInflateOk, true},
      {"pieces of three bytes", pieces, data.size(), kInflateOk, true},
      {"output one byte short", whole, data.size() - 1, kInflateOutputFull, false},
      {"trailer cut short", cut, data.size(), kInflateInputEnded, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes out(c.out_size);  // a heap block of exactly that size
    ByteSource source = c.source;
    std::size_t written = 0;
    EXPECT_EQ(InflateZlib(&source, out.data(), out.size(), &written), c.reason);
    EXPECT_EQ(written == data.size(), c.all_data);
    ASSERT_LE(written, c.out_size);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(written), data.begin()));
    EXPECT_EQ(source.next, c.source.next);  // read through a copy
    EXPECT_EQ(source.end, c.source.end);
  }
}

// ---------------------------------------------------------------------------
// The stream spread over chunks.

TEST(PngInflate, ReadsTheStreamSplitAcrossIdatChunksAtEveryByte) {
  const Bytes data = MixedData();
  const Bytes stream = MixedBlockStream(data);
  for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut);
    ExpectInflatesTo(Chunks(stream, {cut}), data);
    // Empty chunks before, between and after the pieces change nothing.
    ExpectInflatesTo(Chunks(stream, {0, cut, cut, stream.size()}), data);
  }
}

TEST(PngInflate, ReadsAStreamOfOneByteChunks) {
  const Bytes data = MixedData();
  const Bytes stream = MixedBlockStream(data);
  std::vector<std::size_t> cuts;
  for (std::size_t i = 1; i < stream.size(); ++i) cuts.push_back(i);
  ExpectInflatesTo(Chunks(stream, cuts), data);
}

TEST(PngInflate, StopsReadingAtTheFirstChunkThatIsNotIdat) {
  const Bytes data = TextData(600);
  const Bytes stream = Deflate(data, 6, Z_DEFAULT_STRATEGY);
  const std::size_t half = stream.size() / 2;
  for (const char* type : {"tEXt", "IEND", "IDAt", "idat"}) {
    SCOPED_TRACE(type);
    Bytes png;
    PutChunk(&png, "IDAT", stream.data(), half);
    PutChunk(&png, type, nullptr, 0);
    PutChunk(&png, "IDAT", stream.data() + half, stream.size() - half);
    ExpectFails(png, data.size(), kInflateInputEnded);
  }
}

// The chunks at the end of a PNG may be cut off anywhere, and a length field
// may then claim more than there is: only the bytes that are there are read.
// The stream is whole exactly when the source reaches past its last byte.
TEST(PngInflate, ReadsNothingPastTheEndOfTheSource) {
  const Bytes data = MixedData();
  const Bytes stream = MixedBlockStream(data);
  const std::size_t cut = stream.size() / 3;
  const Bytes png = Chunks(stream, {cut});
  const std::size_t stream_end = 8 + cut + 4 + 8 + (stream.size() - cut);
  for (std::size_t source_size = 0; source_size <= png.size(); ++source_size) {
    SCOPED_TRACE(testing::Message() << "source of " << source_size << " bytes");
    const Inflated result = Inflate(png, data.size(), source_size);
    EXPECT_EQ(result.reason, source_size >= stream_end ? kInflateOk : kInflateInputEnded);
    EXPECT_LE(result.written, data.size());
  }
}

// Every stream cut short fails, whether the cut falls in the header, a block
// header, a code, the extra bits, a stored block or the trailer.
TEST(PngInflate, FailsOnAStreamCutShortAtEveryLength) {
  const Bytes data = MixedData();
  const Bytes stream = MixedBlockStream(data);
  for (std::size_t length = 0; length < stream.size(); ++length) {
    SCOPED_TRACE(testing::Message() << "stream of " << length << " bytes");
    ExpectFails(Chunks(Bytes(stream.begin(), stream.begin() + length)), data.size(), kInflateInputEnded);
  }
}

TEST(PngInflate, FailsWithoutImageData) {
  PngDecoder decoder{};
  std::uint8_t raw[4];
  decoder.raw = raw;
  decoder.raw_size = sizeof raw;
  std::uint32_t written = 99;
  EXPECT_FALSE(PngInflate(&decoder, &written));
  EXPECT_EQ(decoder.status, kPngInflateFailed);
  EXPECT_EQ(decoder.inflate_status, kInflateInputEnded);
  EXPECT_EQ(written, 0u);
}

// ---------------------------------------------------------------------------
// The zlib header and the blocks.

TEST(PngInflate, ChecksTheZlibHeader) {
  struct Case {
    std::uint8_t cmf, flg;
    InflateStatus reason;
  };
  const Case cases[] = {
      {0x78, 0x9C, kInflateOk},         // the usual header
      {0x08, 0x1D, kInflateOk},         // the smallest window
      {0x78, 0x00, kInflateOk},         // check bits wrong: not tested
      {0x77, 0x9C, kInflateBadHeader},  // compression method 7
      {0x79, 0x9C, kInflateBadHeader},  // compression method 9
      {0x88, 0x1C, kInflateBadHeader},  // window field 8
      {0xF8, 0x1C, kInflateBadHeader},  // window field 15
      {0x78, 0xBB, kInflateBadHeader},  // preset dictionary
      {0x78, 0x20, kInflateBadHeader},  // preset dictionary, nothing else
  };
  const Bytes data = TextData(300);
  const Bytes stream = Deflate(data, 6, Z_DEFAULT_STRATEGY);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int{c.cmf} << " " << int{c.flg});
    Bytes changed = stream;
    changed[0] = c.cmf;
    changed[1] = c.flg;
    const Inflated result = Inflate(Chunks(changed), data.size());
    EXPECT_EQ(result.reason, c.reason);
  }
}

TEST(PngInflate, FailsOnBlockType3) {
  BitWriter w;
  w.Bits(1, 1);
  w.Bits(3, 2);
  w.Bits(0, 16);
  ExpectFails(Chunks(Zlib(w)), 100, kInflateBadBlockType);
}

// Stored blocks of 0, 1 and 70000 bytes in pieces, one after a fixed block
// that ends in the middle of a byte, whose remaining bits are dropped.
TEST(PngInflate, CopiesStoredBlocks) {
  const Bytes data = RandomData(70000);
  BitWriter w;
  auto stored = [&w](bool final, const std::uint8_t* bytes, std::uint16_t len) {
    w.Bits(final, 1);
    w.Bits(0, 2);
    w.AlignToByte();
    w.Bits(len, 16);
    w.Bits(static_cast<std::uint16_t>(~len), 16);
    for (int i = 0; i < len; ++i) w.Byte(bytes[i]);
  };
  stored(false, data.data(), 0);
  stored(false, data.data(), 1);
  w.Bits(0, 1);  // a fixed block of one literal: 3 + 8 + 7 bits
  w.Bits(1, 2);
  FixedSymbol(&w, data[1]);
  FixedSymbol(&w, 256);
  for (std::size_t at = 2; at < data.size(); at += 65535) {
    const std::size_t len = std::min<std::size_t>(65535, data.size() - at);
    stored(at + len == data.size(), data.data() + at, static_cast<std::uint16_t>(len));
  }
  const Bytes stream = Zlib(w);
  ExpectInflatesTo(Chunks(stream), data);
  ExpectInflatesTo(Chunks(stream, {stream.size() / 4, stream.size() / 2, stream.size() / 2 + 1}), data);
}

TEST(PngInflate, FailsOnAStoredBlockWhoseNlenIsNotTheComplement) {
  for (std::uint16_t nlen : {0xFFFA, 0xFFFB, 0x0005, 0x0000}) {
    SCOPED_TRACE(nlen);
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(0, 2);
    w.AlignToByte();
    w.Bits(5, 16);
    w.Bits(nlen, 16);
    for (char c : std::string("hello")) w.Byte(static_cast<std::uint8_t>(c));
    const Inflated result = Inflate(Chunks(Zlib(w)), 5);
    EXPECT_EQ(result.reason, nlen == 0xFFFA ? kInflateOk : kInflateStoredLengthMismatch);
  }
}

// ---------------------------------------------------------------------------
// Matches and symbols of the fixed code.

TEST(PngInflate, RepeatsAByte258TimesForLength258AtDistance1) {
  BitWriter w;
  w.Bits(1, 1);
  w.Bits(1, 2);
  FixedSymbol(&w, 'z');
  FixedSymbol(&w, 285);  // length 258, no extra bits
  FixedDistance(&w, 0);  // distance 1
  FixedSymbol(&w, 256);
  const Bytes png = Chunks(Zlib(w));
  ExpectInflatesTo(png, Bytes(259, 'z'));
  ExpectFails(png, 258, kInflateOutputFull);
}

// A match may reach back to the first byte of the output, not before it.
TEST(PngInflate, FailsOnAMatchReachingBeforeTheStartOfTheOutput) {
  ExpectInflatesTo(Chunks(FixedMatchStream(1)), {'a', 'b', 'b', 'b', 'b'});
  ExpectInflatesTo(Chunks(FixedMatchStream(2)), {'a', 'b', 'a', 'b', 'a'});
  ExpectFails(Chunks(FixedMatchStream(3)), 5, kInflateDistanceTooFar);
  ExpectFails(Chunks(FixedMatchStream(4)), 5, kInflateDistanceTooFar);
}

// The fixed code has codes for length symbols 286 and 287 and distance
// symbols 30 and 31, which stand for nothing.
TEST(PngInflate, FailsOnFixedCodesThatMeanNothing) {
  struct Case {
    const char* name;
    int length_symbol;
    int distance_symbol;
    InflateStatus reason;
  };
  const Case cases[] = {{"length 3 at distance 1", 257, 0, kInflateOk},
                        {"length symbol 286", 286, 0, kInflateBadLengthSymbol},
                        {"length symbol 287", 287, 0, kInflateBadLengthSymbol},
                        {"distance symbol 30", 257, 30, kInflateBadCode},
                        {"distance symbol 31", 257, 31, kInflateBadCode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    FixedSymbol(&w, 'a');
    FixedSymbol(&w, c.length_symbol);
    FixedDistance(&w, c.distance_symbol);
    FixedSymbol(&w, 256);
    const Inflated result = Inflate(Chunks(Zlib(w)), 100);
    EXPECT_EQ(result.reason, c.reason);
  }
}

// ---------------------------------------------------------------------------
// Dynamic code sets made by hand.

// A dynamic block as the lengths of its two codes and the code-length
// symbols that carry them. The code-length code gives 4 bits to symbols 0..12
// and 5 bits to 13..18, so every symbol can be written.
struct DynamicBlock {
  int nlen;                          // HLIT + 257
  int ndist;                         // HDIST + 1
  std::vector<std::vector<int>> items;  // {symbol} or {symbol, extra bits}
};

// The default sequence: each length written as itself.
DynamicBlock BlockWithLengths(const std::vector<int>& lit, const std::vector<int>& dist) {
  DynamicBlock block{static_cast<int>(lit.size()), static_cast<int>(dist.size()), {}};
  for (int len : lit) block.items.push_back({len});
  for (int len : dist) block.items.push_back({len});
  return block;
}

// Writes the block's header. `code_lengths` are the 19 lengths of the
// code-length code in symbol order; the default one when empty.
void WriteDynamicHeader(BitWriter* w, const DynamicBlock& block, std::vector<int> code_lengths = {}) {
  static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  if (code_lengths.empty()) {
    code_lengths.assign(19, 5);
    for (int s = 0; s <= 12; ++s) code_lengths[s] = 4;
  }
  w->Bits(1, 1);  // final
  w->Bits(2, 2);  // dynamic
  w->Bits(block.nlen - 257, 5);
  w->Bits(block.ndist - 1, 5);
  w->Bits(15, 4);  // all 19 code-length lengths
  for (int s : kOrder) w->Bits(code_lengths[s], 3);
  const std::vector<std::uint32_t> codes = CanonicalCodes(code_lengths);
  for (const std::vector<int>& item : block.items) {
    w->Code(codes[item[0]], code_lengths[item[0]]);
    if (item[0] == 16) w->Bits(item[1], 2);
    if (item[0] == 17) w->Bits(item[1], 3);
    if (item[0] == 18) w->Bits(item[1], 7);
  }
}

// Lengths of a literal/length code of nlen symbols with the given
// {symbol, length} pairs.
std::vector<int> Lengths(int n, std::initializer_list<std::pair<int, int>> set) {
  std::vector<int> lengths(n, 0);
  for (const auto& [symbol, len] : set) lengths[symbol] = len;
  return lengths;
}

// A dynamic block whose literal/length code is 'a' and 'b' with 2 bits,
// 256 and 257 (length 3) with 2 bits; its distance code is given by the
// test. The body: "ab", then, when `with_match`, a match of length 3 at
// distance 2 (distance symbol 1, written with the code the distance lengths
// give it, or with no bits when they give it none), then the end of block.
Bytes DynamicStream(const std::vector<int>& dist_lengths, bool with_match) {
  const std::vector<int> lit = Lengths(258, {{'a', 2}, {'b', 2}, {256, 2}, {257, 2}});
  BitWriter w;
  WriteDynamicHeader(&w, BlockWithLengths(lit, dist_lengths));
  const std::vector<std::uint32_t> lit_codes = CanonicalCodes(lit);
  const std::vector<std::uint32_t> dist_codes = CanonicalCodes(dist_lengths);
  w.Code(lit_codes['a'], 2);
  w.Code(lit_codes['b'], 2);
  if (with_match) {
    w.Code(lit_codes[257], 2);
    w.Code(dist_codes[1], dist_lengths[1]);
  }
  w.Code(lit_codes[256], 2);
  return Zlib(w);
}

TEST(PngInflate, DecodesHandMadeDynamicCodes) {
  // A complete distance code; a single distance code of length 1 (the one
  // incomplete code allowed); no distance code at all in a block of literals.
  ExpectInflatesTo(Chunks(DynamicStream({1, 1}, true)), {'a', 'b', 'a', 'b', 'a'});
  ExpectInflatesTo(Chunks(DynamicStream({0, 1}, true)), {'a', 'b', 'a', 'b', 'a'});
  ExpectInflatesTo(Chunks(DynamicStream({0, 0}, false)), {'a', 'b'});
}

TEST(PngInflate, FailsOnAMatchWithoutADistanceCode) {
  // No distance code at all: whatever follows the length is no code.
  ExpectFails(Chunks(DynamicStream({0, 0}, true)), 100, kInflateBadCode);

  // A single distance code, 0: the bit 1 is no code.
  const std::vector<int> lit = Lengths(258, {{'a', 1}, {256, 2}, {257, 2}});  // 0, 10, 11
  BitWriter w;
  WriteDynamicHeader(&w, BlockWithLengths(lit, {1}));
  w.Code(0, 1);     // 'a'
  w.Code(3, 2);     // length 3
  w.Code(1, 1);     // no distance
  w.Code(2, 2);     // end of block
  ExpectFails(Chunks(Zlib(w)), 100, kInflateBadCode);
}

// The code lengths written with runs: 18 and 17 for zeros, 16 repeating the
// previous length, here from the last literal/length length into the
// distance lengths (the two are one sequence).
TEST(PngInflate, ReadsCodeLengthsWrittenWithRepeats) {
  // 'a' 1 bit, 255 and 256 2 bits (0, 10, 11); four distance codes of 2 bits.
  const DynamicBlock block{257, 4,
                           {{18, 97 - 11}, {1},    // 0..96 zero, 'a' = 97
                            {18, 138 - 11},        // 98..235 zero
                            {17, 10 - 3}, {17, 9 - 3},  // 236..254 zero
                            {2}, {16, 3 - 3},      // 255, then 256..258 the same
                            {2}, {2}}};            // 259, 260
  BitWriter w;
  WriteDynamicHeader(&w, block);
  w.Code(0, 1);
  w.Code(2, 2);
  w.Code(0, 1);
  w.Code(3, 2);
  ExpectInflatesTo(Chunks(Zlib(w)), {'a', 0xFF, 'a'});
}

// Each malformed set of code lengths, next to the valid block it was made
// from, so that each fails for its own fault. The body of each block is
// "a" and the end of block in the codes that its lengths would give them.
TEST(PngInflate, FailsOnMalformedCodeSets) {
  using Body = std::vector<std::pair<std::uint32_t, int>>;  // codes and their lengths
  const std::vector<int> lit = Lengths(257, {{'a', 1}, {256, 1}});
  const std::vector<int> two = {1, 1};
  // The lengths of `lit` and `two` with runs, and the two distance lengths
  // at the end given by `tail`.
  auto runs = [](std::vector<std::vector<int>> tail) {
    DynamicBlock block{257, 2, {{18, 97 - 11}, {1}, {18, 138 - 11}, {18, 20 - 11}, {1}}};
    block.items.insert(block.items.end(), tail.begin(), tail.end());
    return block;
  };
  DynamicBlock starting_with_16 = BlockWithLengths(lit, two);
  starting_with_16.items.insert(starting_with_16.items.begin(), std::vector<int>{16, 0});
  std::vector<int> four_bit_code_lengths(19, 4);
  std::vector<int> incomplete_code_lengths(19, 5);
  for (int s = 0; s <= 12; ++s) incomplete_code_lengths[s] = 4;
  incomplete_code_lengths[18] = 0;

  struct Case {
    const char* name;
    DynamicBlock block;
    InflateStatus reason;
    Body body = {{0, 1}, {1, 1}};
    std::vector<int> code_lengths = {};  // of the code-length code; empty: the usual
  };
  const Case cases[] = {
      {"valid", BlockWithLengths(lit, two), kInflateOk},
      {"valid with runs", runs({{1}, {1}}), kInflateOk},
      {"valid: the end of block alone, one bit", BlockWithLengths(Lengths(257, {{256, 1}}), two), kInflateOk,
       {{0, 1}}},
      {"repeat running one past the last length", runs({{16, 0}}), kInflateRepeatTooLong},
      {"repeat 16 before any length", starting_with_16, kInflateRepeatWithoutLength},
      {"literal/length code over-subscribed",
       BlockWithLengths(Lengths(257, {{'a', 1}, {'b', 1}, {256, 1}}), two), kInflateBadLiteralCode},
      {"literal/length code incomplete", BlockWithLengths(Lengths(257, {{'a', 1}, {256, 2}}), two),
       kInflateBadLiteralCode, {{0, 1}, {2, 2}}},
      {"literal/length code without the end of block", BlockWithLengths(Lengths(257, {{'a', 1}, {'b', 1}}), two),
       kInflateNoEndOfBlock},
      {"distance code over-subscribed", BlockWithLengths(lit, {1, 1, 1}), kInflateBadDistanceCode},
      {"distance code incomplete beyond one code", BlockWithLengths(lit, {1, 2}), kInflateBadDistanceCode},
      {"code-length code over-subscribed", BlockWithLengths(lit, two), kInflateBadCodeLengthCode, {{0, 1}, {1, 1}},
       four_bit_code_lengths},
      {"code-length code incomplete", BlockWithLengths(lit, two), kInflateBadCodeLengthCode, {{0, 1}, {1, 1}},
       incomplete_code_lengths},
      {"287 literal/length lengths", BlockWithLengths(Lengths(287, {{'a', 1}, {256, 1}}), two),
       kInflateTooManyLengths},
      {"31 distance lengths", BlockWithLengths(lit, std::vector<int>(31, 0)), kInflateTooManyLengths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitWriter w;
    WriteDynamicHeader(&w, c.block, c.code_lengths);
    for (const auto& [code, length] : c.body) w.Code(code, length);
    const Inflated result = Inflate(Chunks(Zlib(w)), 10);
    EXPECT_EQ(result.reason, c.reason);
  }
}

}  // namespace

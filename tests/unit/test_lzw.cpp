// Packed blocks: the decoder's streams and limits, each failure for its own
// reason, the encoder's round trips and the points where its widen and reset
// codes must fall, the scrambler.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "package/lzw_decode.h"
#include "package/scramble.h"
#include "print_statuses.h"
#include "tools/lzw_encode.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Codes = std::vector<std::uint32_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Packs codes most significant bit first and pads the last byte with zeros.
// The width follows the stream: 9 bits, one more after each 257 and 9 again
// after 258, except that the first code is always a plain 9-bit byte.
Bytes Pack(const Codes& codes) {
  Bytes out;
  std::uint64_t bits = 0;
  unsigned count = 0;
  unsigned width = 9;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(std::uint64_t{codes[i]} >> width, 0u) << "code " << i << " is wider than " << width;
    bits = (bits << width) | codes[i];
    count += width;
    while (count >= 8) {
      count -= 8;
      out.push_back(static_cast<std::uint8_t>(bits >> count));
    }
    bits &= (std::uint64_t{1} << count) - 1;
    if (i == 0) continue;
    if (codes[i] == 257) ++width;
    if (codes[i] == 258) width = 9;
  }
  if (count > 0) out.push_back(static_cast<std::uint8_t>(bits << (8 - count)));
  return out;
}

// Reads back the codes of a packed stream up to and including its end code,
// with the width each was read at.
struct UnpackedCode {
  std::uint32_t code;
  unsigned width;
};

std::vector<UnpackedCode> Unpack(const Bytes& packed) {
  std::vector<UnpackedCode> codes;
  std::uint64_t bits = 0;
  unsigned count = 0;
  unsigned width = 9;
  std::size_t next = 0;
  for (;;) {
    while (count < width) {
      if (next == packed.size()) return codes;
      bits = (bits << 8) | packed[next++];
      count += 8;
    }
    count -= width;
    const std::uint32_t code = static_cast<std::uint32_t>(bits >> count);
    bits &= (std::uint64_t{1} << count) - 1;
    codes.push_back({code, width});
    if (codes.size() == 1) continue;
    if (code == 256) return codes;
    if (code == 257) ++width;
    if (code == 258) width = 9;
  }
}

Codes Join(std::initializer_list<Codes> parts) {
  Codes all;
  for (const Codes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A stream that decodes to n bytes 'A' with strings of 1, 2, 3... bytes (each
// the entry the step before is making) and one string for what remains.
Codes RunOfA(std::size_t n) {
  Codes codes = {'A'};
  unsigned width = 9;
  const auto data = [&](std::uint32_t code) {
    if (code >> width) {
      codes.push_back(257);
      ++width;
    }
    codes.push_back(code);
  };
  std::size_t written = 1;
  std::size_t length = 2;  // the string of entry 257 + length
  for (; written + length <= n; ++length) {
    data(static_cast<std::uint32_t>(257 + length));
    written += length;
  }
  const std::size_t rest = n - written;
  if (rest == 1) data('A');
  if (rest >= 2) data(static_cast<std::uint32_t>(257 + rest));
  codes.push_back(256);
  return codes;
}

Bytes RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(rng() & 0xFF);
  return out;
}

// Decodes `packed` and gives the reason; LzwDecode must agree, with the
// status of that reason and the same text.
LzwReason Decode(const Bytes& packed, Bytes* text) {
  const LzwReason reason = LzwDecodeWithReason(packed.data(), packed.size(), text);
  Bytes again = {0xEE};
  EXPECT_EQ(LzwDecode(packed.data(), packed.size(), &again), LzwStatusFor(reason));
  EXPECT_EQ(again, *text);
  return reason;
}

// ---- Decoder ---------------------------------------------------------------

TEST(LzwDecode, BytesOfTheSmallestStream) {
  const Bytes packed = {0x20, 0xC0, 0x00};
  EXPECT_EQ(Pack({65, 256}), packed);
  Bytes text;
  ASSERT_EQ(Decode(packed, &text), kLzwDecoded);
  EXPECT_EQ(text, ToBytes("A"));
}

// The statuses that the loader and the player read, one for each reason.
TEST(LzwDecode, StatusOfEachReason) {
  const struct {
    LzwReason reason;
    int status;
  } cases[] = {
      {kLzwDecoded, 0},          {kLzwEmptyBlock, -5},      {kLzwCutInFirstCode, -5},
      {kLzwNoEndCode, -7},       {kLzwCodeAboveNextFree, -7}, {kLzwWidthOver32, -7},
      {kLzwDictionaryFull, -7},  {kLzwStringTooLong, -7},   {kLzwBlockTooLarge, -8},
      {kLzwTextTooLarge, -8},    {kLzwOutputNotAllocated, -4},
  };
  for (const auto& c : cases) EXPECT_EQ(LzwStatusFor(c.reason), c.status) << LzwReasonName(c.reason);
}

struct StreamCase {
  const char* what;
  Codes codes;
  LzwReason reason;
  std::string text;  // when decoded
};

TEST(LzwDecode, StreamTable) {
  const Codes widen23(23, 257);
  const Codes widen24(24, 257);
  const std::vector<StreamCase> cases = {
      {"two data codes make 259", {65, 66, 259, 256}, kLzwDecoded, "ABAB"},
      {"first code is its low byte", {300, 256}, kLzwDecoded, "\x2C"},
      {"first code 256 is a byte", {256, 256}, kLzwDecoded, std::string(1, '\0')},
      {"first code 258 is a byte", {258, 256}, kLzwDecoded, "\x02"},
      {"code equal to next free", {65, 259, 256}, kLzwDecoded, "AAA"},
      {"code equal to next free, later", {65, 66, 260, 256}, kLzwDecoded, "ABBB"},
      {"code above next free", {65, 260, 256}, kLzwCodeAboveNextFree, ""},
      {"code far above next free", {65, 66, 511, 256}, kLzwCodeAboveNextFree, ""},
      {"no end code", {65, 66}, kLzwNoEndCode, ""},
      {"widen", {65, 257, 66, 259, 256}, kLzwDecoded, "ABAB"},
      {"32-bit codes", Join({{65}, widen23, {66, 256}}), kLzwDecoded, "AB"},
      {"largest 32-bit code", Join({{65}, widen23, {0xFFFFFFFF, 256}}), kLzwCodeAboveNextFree, ""},
      {"width 33", Join({{65}, widen24, {66, 256}}), kLzwWidthOver32, ""},
      {"width 33 at the end code", Join({{65}, widen24, {256}}), kLzwWidthOver32, ""},
      // 259 = AB and 260 = BC before the reset; CD and DC after it.
      {"reset renumbers from 259", {65, 66, 67, 258, 68, 259, 256}, kLzwDecoded, "ABCDCD"},
      {"reset keeps the previous string", {65, 66, 67, 258, 259, 256}, kLzwDecoded, "ABCCC"},
      {"entry from before the reset", {65, 66, 67, 258, 260, 256}, kLzwCodeAboveNextFree, ""},
      {"reset narrows to 9 bits", {65, 257, 257, 66, 258, 67, 256}, kLzwDecoded, "ABC"},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes text;
    ASSERT_EQ(Decode(Pack(c.codes), &text), c.reason);
    EXPECT_EQ(text, ToBytes(c.text));  // empty on a failure
  }
}

TEST(LzwDecode, RunningOutOfInput) {
  Bytes text;
  EXPECT_EQ(LzwDecode(nullptr, 0, &text), kLzwNoInput);
  EXPECT_EQ(Decode({}, &text), kLzwEmptyBlock);
  EXPECT_EQ(Decode({0x20}, &text), kLzwCutInFirstCode);
  EXPECT_EQ(Decode({0x20, 0xC0}, &text), kLzwNoEndCode);     // inside the second code
  EXPECT_EQ(Decode({0x20, 0xC0, 0x00}, &text), kLzwDecoded);
}

// Each limit with the largest stream that passes it and the smallest that
// does not.
TEST(LzwDecode, Limits) {
  // Data codes after the first make entries 259..4095: 3837 of them fit.
  const Codes first = {65};
  const Codes fill(3837, 65);
  const Codes end = {256};

  Bytes packed_max = Pack({65, 256});
  packed_max.resize(kLzwMaxPacked, 0);  // bits after the end code are ignored
  Bytes packed_over = packed_max;
  packed_over.push_back(0);

  const struct {
    const char* what;
    Bytes packed;
    LzwReason reason;
    std::size_t text_size;
  } cases[] = {
      {"packed block at its limit", packed_max, kLzwDecoded, 1},
      {"packed block over it", packed_over, kLzwBlockTooLarge, 0},
      {"dictionary full", Pack(Join({first, fill, end})), kLzwDecoded, 3838},
      {"dictionary past entry 4095", Pack(Join({first, fill, {65}, end})), kLzwDictionaryFull, 0},
      {"dictionary reset when full", Pack(Join({first, fill, {258, 65}, end})), kLzwDecoded, 3839},
      {"next free code when full", Pack(Join({first, fill, {257, 257, 257, 257, 4096}, end})),
       kLzwDictionaryFull, 0},
      // Strings grow a byte per code here; the text limit stops them long
      // before they could reach 4096 bytes.
      {"text at its limit", Pack(RunOfA(kLzwMaxDecoded)), kLzwDecoded, kLzwMaxDecoded},
      {"text over it", Pack(RunOfA(kLzwMaxDecoded + 1)), kLzwTextTooLarge, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes text;
    ASSERT_EQ(Decode(c.packed, &text), c.reason);
    EXPECT_EQ(text.size(), c.text_size);
    if (!text.empty()) {
      EXPECT_EQ(text.back(), 'A');
    }
  }
}

TEST(LzwDecode, CallsDoNotShareState) {
  // A failed call in the middle of a stream leaves nothing for the next one.
  Bytes text;
  ASSERT_EQ(Decode(Pack({65, 66, 67, 68}), &text), kLzwNoEndCode);
  ASSERT_EQ(Decode(Pack({69, 259, 256}), &text), kLzwDecoded);
  EXPECT_EQ(text, ToBytes("EEE"));
}

// ---- Encoder ---------------------------------------------------------------

void ExpectRoundTrip(const Bytes& data) {
  Bytes packed;
  ASSERT_EQ(LzwEncode(data.data(), data.size(), &packed), kLzwEncodeOk);
  EXPECT_LE(packed.size(), kLzwMaxPacked);
  Bytes text;
  ASSERT_EQ(Decode(packed, &text), kLzwDecoded);
  EXPECT_TRUE(text == data) << "decoded " << text.size() << " of " << data.size() << " bytes";
}

std::size_t CountCode(const Bytes& packed, std::uint32_t code) {
  std::size_t n = 0;
  const std::vector<UnpackedCode> codes = Unpack(packed);
  for (std::size_t i = 1; i < codes.size(); ++i) n += codes[i].code == code;
  return n;
}

TEST(LzwEncode, RoundTrips) {
  std::string prose;
  while (prose.size() < kLzwMaxDecoded) {
    prose += "Quelle est la capitale de la France ? Paris. Combien de pattes a une araignee ? Huit. ";
  }
  prose.resize(kLzwMaxDecoded);
  Bytes every_byte;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) every_byte.push_back(static_cast<std::uint8_t>(b));
  }
  Bytes alternating;
  for (int i = 0; i < 5001; ++i) alternating.push_back(i % 2 ? 'b' : 'a');

  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"one byte", {0x00}},
      {"one byte 0xFF", {0xFF}},
      {"two bytes", ToBytes("AB")},
      {"short text", ToBytes("Le chat dort. Le chat dort. Le chien aussi.")},
      {"every byte value", every_byte},
      {"repeated pattern", alternating},
      {"longest run", Bytes(kLzwMaxDecoded, 'A')},
      {"longest text", ToBytes(prose)},
      {"random bytes", RandomBytes(20000, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRoundTrip(c.data);
  }
}

// The reset is where an encoder and a decoder most easily fall out of step:
// it must come exactly when the entry to make would be number 4096.
TEST(LzwEncode, ResetsExactlyWhenTheTableIsFull) {
  const Bytes data = RandomBytes(20000, 2);
  Bytes packed;
  ASSERT_EQ(LzwEncode(data.data(), data.size(), &packed), kLzwEncodeOk);
  const std::vector<UnpackedCode> codes = Unpack(packed);
  ASSERT_GE(codes.size(), 2u);
  EXPECT_LT(codes[0].code, 256u);
  EXPECT_EQ(codes.back().code, 256u);

  // Each data code after the first makes one entry, 259..4095 between resets.
  std::size_t made = 0;
  std::size_t resets = 0;
  for (std::size_t i = 1; i + 1 < codes.size(); ++i) {
    EXPECT_LE(codes[i].width, 12u);
    if (codes[i].code == 258) {
      EXPECT_EQ(made, 3837u) << "reset at code " << i;
      made = 0;
      ++resets;
    } else if (codes[i].code != 257) {
      ++made;
    }
  }
  EXPECT_LE(made, 3837u);
  EXPECT_GE(resets, 3u);
}

TEST(LzwEncode, SizesAroundTheFirstReset) {
  const Bytes data = RandomBytes(12000, 3);
  const auto resets = [&](std::size_t n) {
    Bytes packed;
    EXPECT_EQ(LzwEncode(data.data(), n, &packed), kLzwEncodeOk);
    return CountCode(packed, 258);
  };
  // The smallest prefix whose stream resets.
  std::size_t low = 1, high = data.size();
  ASSERT_GE(resets(high), 1u);
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (resets(mid) > 0) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  EXPECT_EQ(resets(low - 1), 0u);
  EXPECT_EQ(resets(low), 1u);
  for (std::size_t n = low - 3; n <= low + 3; ++n) {
    SCOPED_TRACE(n);
    ExpectRoundTrip(Bytes(data.begin(), data.begin() + n));
  }
}

TEST(LzwEncode, Refusals) {
  const Bytes too_long(kLzwMaxDecoded + 1, 'A');
  const Bytes noise = RandomBytes(60000, 4);  // packs to more than it is
  Bytes packed = {1, 2, 3};
  EXPECT_EQ(LzwEncode(nullptr, 0, &packed), kLzwEncodeEmpty);
  EXPECT_EQ(LzwEncode(too_long.data(), too_long.size(), &packed), kLzwEncodeTooLarge);
  EXPECT_EQ(LzwEncode(noise.data(), noise.size(), &packed), kLzwEncodeTooLarge);
  EXPECT_TRUE(packed.empty());
}

// ---- Scrambler -------------------------------------------------------------

TEST(ScrambleBlock, ZerosShowTheKey) {
  const std::string key = "Uqpmhncw cje hozxqtva";  // 21 ASCII bytes
  Bytes block(1 + 2 * 21 + 1, 0);
  ScrambleBlock(block.data(), block.size());
  EXPECT_EQ(block[0], 0);
  for (std::size_t i = 1; i < block.size(); ++i) {
    EXPECT_EQ(block[i], static_cast<std::uint8_t>(key[(i - 1) % 21])) << "byte " << i;
  }
}

TEST(ScrambleBlock, TwiceIsIdentityAndByteZeroStays) {
  const Bytes original = RandomBytes(1000, 5);
  Bytes block = original;
  ScrambleBlock(block.data(), block.size());
  EXPECT_EQ(block[0], original[0]);
  EXPECT_NE(block, original);
  ScrambleBlock(block.data(), block.size());
  EXPECT_EQ(block, original);

  Bytes one = {0x42};
  ScrambleBlock(one.data(), one.size());
  EXPECT_EQ(one, Bytes{0x42});
  ScrambleBlock(nullptr, 0);
}

}  // namespace

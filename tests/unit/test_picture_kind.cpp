// Where the packing tool puts a quiz's pictures: the kind sniffed from the
// first bytes, the size the header states, the resource id and type,
// nibble-swapped answer pictures, the errors that name the question, and the
// resource-script line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/picture_kind.h"

namespace {

// Copies each char of `text` as one byte, embedded zeros included.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A BMP file header followed by the size field of a bitmap header.
std::string BmpStart(std::uint8_t header_size) {
  // 'BM' and 12 zero bytes fill the 14-byte file header with zero size, reserved fields and pixel
  // offset, so the next byte starts the bitmap header's 4-byte little-endian size.
  std::string bytes = "BM" + std::string(12, '\0');
  // Only the low byte of the header size is set; the result is 18 bytes, enough for the sniffer to
  // see that size.
  bytes += std::string(1, static_cast<char>(header_size)) + std::string(3, '\0');
  return bytes;
}

// Each case pairs leading bytes with the kind SniffPictureKind must report. The near misses differ
// from a valid start by a changed or missing byte, or by a header size of 41 beside the accepted
// 12, 40 and 124.
TEST(PictureKind, SniffedFromTheFirstBytes) {
  const struct {
    std::string bytes;
    PictureKind kind;
  } cases[] = {
      {"\xFF\xD8\xFF\xE0\x00\x10JFIF", PictureKind::kJpeg},
      {"\xFF\xD8\xFF", PictureKind::kJpeg},
      {"GIF87a\x01\x00", PictureKind::kGif},
      {"GIF89a\x01\x00", PictureKind::kGif},
      {"\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", PictureKind::kPng},
      {BmpStart(40), PictureKind::kBmp},
      {BmpStart(12), PictureKind::kBmp},
      {BmpStart(124), PictureKind::kBmp},
      // Near misses.
      {"", PictureKind::kUnknown},
      {"\xFF\xD8", PictureKind::kUnknown},
      {"\xFF\xD8\x00\xE0", PictureKind::kUnknown},
      {"GIF88a", PictureKind::kUnknown},
      {"GIF89", PictureKind::kUnknown},
      {"\x89PNG\r\n\x1A", PictureKind::kUnknown},
      {"\x89PNG\n\r\x1A\n", PictureKind::kUnknown},
      {"BM", PictureKind::kUnknown},
      {"BMW is a car, not a bitmap", PictureKind::kUnknown},
      {BmpStart(41), PictureKind::kUnknown},
      {"RIFF\x24\x00\x00\x00WAVEfmt ", PictureKind::kUnknown},
  };
  // The bytes go into the trace so that a failure shows which input caused it.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    EXPECT_EQ(SniffPictureKind(bytes.data(), bytes.size()), c.kind);
  }
}

// The example quiz's flags, one of each kind, whatever their names say, and
// the sizes their headers state (a JPEG with APP0 and DQT before its frame
// header, a bottom-up 4-bit BMP).
TEST(PictureKind, ExamplePictures) {
  // Reads the example quiz's files from the source tree; quiz.toml is text and must sniff as
  // unknown, with no size.
  const struct {
    const char* file;
    PictureKind kind;
    int width, height;  // 0: no size
  } cases[] = {{"france.jpg", PictureKind::kJpeg, 150, 100},
               {"italie.gif", PictureKind::kGif, 150, 100},
               {"reponse-belgique.gif", PictureKind::kGif, 155, 137},
               {"allemagne.png", PictureKind::kPng, 150, 90},
               {"belgique.bmp", PictureKind::kBmp, 135, 117},
               {"irlande.png", PictureKind::kPng, 150, 100},
               {"quiz.toml", PictureKind::kUnknown, 0, 0}};
  for (const auto& c : cases) {
    // Binary mode keeps the bytes exactly as they are on disk.
    std::ifstream in(std::string(VELBO_SOURCE_DIR) + "/examples/drapeaux/" + c.file,
                     std::ios::binary);
    // A missing file stops the test instead of sniffing an empty buffer.
    ASSERT_TRUE(in) << c.file;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    EXPECT_EQ(SniffPictureKind(bytes.data(), bytes.size()), c.kind) << c.file;
    int width = 0, height = 0;
    // The call must return true exactly for the cases with a stated size, so width 0 in the table
    // means the call returns false and leaves both sizes at 0.
    EXPECT_EQ(SniffPictureSize(bytes.data(), bytes.size(), &width, &height), c.width != 0)
        << c.file;
    EXPECT_EQ(width, c.width) << c.file;
    EXPECT_EQ(height, c.height) << c.file;
  }
}

// Bytes of a JPEG marker segment: FF, the marker, the big-endian length
// (which counts itself) and the data.
std::string Segment(std::uint8_t marker, const std::string& data) {
  // The length counts its own two bytes plus the data, so 14 bytes of data give 16, written as 00
  // 10.
  const std::size_t length = data.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)} +
         data;
}

// A frame header's data: precision 8, lines, samples per line, one component.
std::string FrameHeader(int lines, int samples) {
  // Nine bytes: precision 8, the big-endian line count (the height), the big-endian samples per
  // line (the width), one component with id 1, sampling 0x11 and table 0.
  return std::string{8, static_cast<char>(lines >> 8), static_cast<char>(lines & 0xFF),
                     static_cast<char>(samples >> 8), static_cast<char>(samples & 0xFF), 1, 1,
                     0x11, 0};
}

// The value's low 32 bits in little-endian order; negative values come out in two's complement, so
// -480 becomes 20 FE FF FF.
std::string Little32Bytes(std::int64_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// A BMP file header and an info header (40 bytes) for width x height.
std::string BmpInfo(std::int64_t width, std::int64_t height) {
  // Width and height fill the header's two signed 32-bit fields, followed by 1 plane and 24 bits
  // per pixel. The 24 zero bytes complete the 40-byte info header.
  return BmpStart(40) + Little32Bytes(width) + Little32Bytes(height) +
         std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
}

std::string PngStart(const char* type, std::uint32_t width, std::uint32_t height) {
  // The signature and the first chunk's length, 13, hold zero bytes, so they need an explicit
  // length; `type` then names that chunk, and the size reader accepts only IHDR.
  std::string bytes = std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0D", 12) + type;
  // Width, then height, each big-endian, so 640 becomes 00 00 02 80.
  for (std::uint32_t v : {width, height}) {
    bytes += std::string{static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
                         static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
  }
  // Bit depth 8, colour type 2, and zeros for compression, filter and interlace complete the 13
  // bytes of IHDR data, with no CRC. The whole is 29 bytes, so cutting it to 23 drops the height's
  // last byte.
  return bytes + std::string("\x08\x02\x00\x00\x00", 5);
}

// Each case states whether SniffPictureSize finds a size and which one. For JPEG the walk must
// skip marker segments up to a frame header, and it must stop at a scan, an end of image, a
// missing marker or a cut.
TEST(PictureKind, SizeFromTheHeader) {
  const std::string soi = "\xFF\xD8";
  // 14 bytes of APP0 data, given an explicit length because they hold zeros, make an 18-byte
  // segment.
  const std::string app0 = Segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  // APP1 with 46 bytes of data, 50 in all, moves the frame header further into the file.
  const std::string app1 = Segment(0xE1, std::string("Exif\0\0", 6) + std::string(40, 'x'));
  const std::string dqt = Segment(0xDB, std::string(65, '\x01'));
  // Data that would read as 0x0203 lines and 0x0405 samples if taken for a
  // frame header.
  const std::string lookalike = std::string{8, 2, 3, 4, 5, 1, 1, 0x11, 0};
  // A frame header of 300 lines and 400 samples, so the expected size is 400 wide and 300 high.
  const std::string sof0 = Segment(0xC0, FrameHeader(300, 400));
  const std::string gif = "GIF89a";
  const struct {
    const char* name;
    std::string bytes;
    bool found;
    int width, height;
  } cases[] = {
      {"jpeg, frame header after APP0, APP1 and DQT", soi + app0 + app1 + dqt + sof0, true, 400,
       300},
      {"jpeg, frame header first", soi + sof0, true, 400, 300},
      {"jpeg, progressive (SOF2)", soi + app0 + Segment(0xC2, FrameHeader(1, 65535)), true,
       65535, 1},
      {"jpeg, lossless (SOF15)", soi + Segment(0xCF, FrameHeader(7, 9)), true, 9, 7},
      {"jpeg, DHT, JPG and DAC are not frame headers",
       soi + Segment(0xC4, lookalike) + Segment(0xC8, lookalike) + Segment(0xCC, lookalike) +
           sof0,
       true, 400, 300},
      {"jpeg, fill bytes and standalone markers",
       soi + "\xFF\xFF\xFF" + app0.substr(1) + "\xFF\xD0\xFF\x01" + sof0, true, 400, 300},
      {"jpeg, scan before any frame header", soi + app0 + Segment(0xDA, lookalike) + sof0, false,
       0, 0},
      {"jpeg, image ends first", soi + app0 + "\xFF\xD9" + sof0, false, 0, 0},
      {"jpeg, no marker where one is due", soi + app0 + "x" + sof0, false, 0, 0},
      {"jpeg, FF 00 is not a marker", soi + std::string("\xFF\x00", 2) + sof0, false, 0, 0},
      {"jpeg, segment length under 2", soi + std::string("\xFF\xE0\x00\x01", 4) + sof0, false,
       0, 0},
      {"jpeg, zero lines (height in a later DNL)", soi + Segment(0xC0, FrameHeader(0, 400)),
       false, 0, 0},
      {"jpeg, frame header too short", soi + Segment(0xC0, std::string{8, 1, 0x2C, 1}), false, 0,
       0},
      {"jpeg, cut inside an APP segment", (soi + app0 + app1).substr(0, 30), false, 0, 0},
      {"jpeg, cut inside the frame header", (soi + sof0).substr(0, 10), false, 0, 0},
      {"jpeg, cut inside a segment length", soi + std::string("\xFF\xE0\x00", 3), false, 0, 0},
      {"jpeg, SOI alone", soi + "\xFF", false, 0, 0},
      {"gif", gif + std::string("\x96\x00\x64\x00", 4), true, 150, 100},
      {"gif, largest", gif + "\xFF\xFF\x01\x01", true, 65535, 257},
      {"gif, cut short", gif + std::string("\x96\x00\x64", 3), false, 0, 0},
      {"gif, zero width", gif + std::string("\x00\x00\x64\x00", 4), false, 0, 0},
      {"bmp, core header", BmpStart(12) + std::string("\x2C\x01\xC8\x00\x01\x00\x18\x00", 8),
       true, 300, 200},
      {"bmp, core header cut short", BmpStart(12) + "\x2C\x01\xC8", false, 0, 0},
      {"bmp, info header, bottom-up", BmpInfo(640, 480), true, 640, 480},
      {"bmp, info header, top-down", BmpInfo(640, -480), true, 640, 480},
      {"bmp, V5 header", BmpStart(124) + Little32Bytes(33) + Little32Bytes(-1), true, 33, 1},
      {"bmp, largest side", BmpInfo(1 << 24, -(1 << 24)), true, 1 << 24, 1 << 24},
      {"bmp, info header cut short", BmpInfo(640, 480).substr(0, 25), false, 0, 0},
      {"bmp, negative width", BmpInfo(-640, 480), false, 0, 0},
      {"bmp, zero height", BmpInfo(640, 0), false, 0, 0},
      {"bmp, absurd width", BmpInfo(0x7FFFFFFF, 480), false, 0, 0},
      {"bmp, absurd top-down height", BmpInfo(640, -(1 << 24) - 1), false, 0, 0},
      {"bmp, most negative height", BmpInfo(640, -0x80000000LL), false, 0, 0},
      {"png", PngStart("IHDR", 640, 480), true, 640, 480},
      {"png, largest", PngStart("IHDR", 0x7FFFFFFF, 1), true, 0x7FFFFFFF, 1},
      {"png, first chunk not IHDR", PngStart("IDAT", 640, 480), false, 0, 0},
      {"png, width over 2^31 - 1", PngStart("IHDR", 0x80000000u, 480), false, 0, 0},
      {"png, zero height", PngStart("IHDR", 640, 0), false, 0, 0},
      {"png, cut inside the height", PngStart("IHDR", 640, 480).substr(0, 23), false, 0, 0},
      {"not a picture", "hello, world, this is text", false, 0, 0},
      {"nothing", "", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    // On failure the sizes are left as they were.
    int width = -7, height = -7;
    // Both sizes start at -7, so a failing call that writes to them shows up, and a successful one
    // must overwrite both.
    EXPECT_EQ(SniffPictureSize(bytes.data(), bytes.size(), &width, &height), c.found);
    EXPECT_EQ(width, c.found ? c.width : -7);
    EXPECT_EQ(height, c.found ? c.height : -7);
  }
}

// Swapping each byte's two 4-bit halves twice must give back the original; 00 and FF stay as they
// are.
TEST(PictureKind, SwapNibbles) {
  std::vector<std::uint8_t> bytes = {0x12, 0xAB, 0x00, 0xFF, 0xF0, 0x0F, 0x89};
  const std::vector<std::uint8_t> original = bytes;
  SwapNibbles(&bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x21, 0xBA, 0x00, 0xFF, 0x0F, 0xF0, 0x98}));
  SwapNibbles(&bytes);
  EXPECT_EQ(bytes, original);
}

// Question pictures get id 400 + question and answer pictures 10400 + question, with the answer
// bytes nibble-swapped. Clips also take 400 + question. PNG question pictures go in as RCDATA and
// the other kinds as IMG.
TEST(PictureKind, PlacedByRoleAndKind) {
  const std::string jpeg = "\xFF\xD8\xFF\xE0", gif = "GIF89a", bmp = BmpStart(40),
                    png = "\x89PNG\r\n\x1A\n",
                    wave = std::string("RIFF\x24\x00\x00\x00WAVE", 12);
  const struct {
    PictureRole role;
    int question;
    std::string bytes;
    int id;
    const char* type;
    bool swapped;
  } cases[] = {
      {PictureRole::kQuestionPicture, 1, jpeg, 401, "IMG", false},
      {PictureRole::kQuestionPicture, 3, gif, 403, "IMG", false},
      {PictureRole::kQuestionPicture, 96, bmp, 496, "IMG", false},
      {PictureRole::kQuestionPicture, 3, png, 403, "RCDATA", false},
      {PictureRole::kAnswerPicture, 1, jpeg, 10401, "IMG", true},
      {PictureRole::kAnswerPicture, 3, gif, 10403, "IMG", true},
      {PictureRole::kAnswerPicture, 96, bmp, 10496, "IMG", true},
      // A clip goes in as it is, whatever kind the player names it.
      {PictureRole::kClip, 2, wave, 402, "IMG", false},
      {PictureRole::kClip, 96, "\xFF\xF3\x40\xC4", 496, "IMG", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    PictureResource placed;
    std::string error;
    // The file name "f" only appears in error text; the error is printed when a placement fails.
    ASSERT_TRUE(PlacePicture(c.role, c.question, "f", bytes.data(), bytes.size(), &placed, &error))
        << error;
    EXPECT_EQ(placed.id, c.id);
    EXPECT_EQ(placed.type, c.type);
    EXPECT_EQ(placed.swapped, c.swapped);
  }
}

// Each refusal must start with "question 7: ", include the role and the file name, and reset the
// resource's id from 77 to 0.
TEST(PictureKind, RefusedPicturesNameTheQuestionAndTheFile) {
  const struct {
    PictureRole role;
    std::string bytes;
    const char* says;
  } cases[] = {
      {PictureRole::kQuestionPicture, "hello", "picture pics/x.dat is not a JPEG, GIF, BMP or PNG"},
      {PictureRole::kQuestionPicture, "", "picture pics/x.dat is not a JPEG, GIF, BMP or PNG"},
      {PictureRole::kAnswerPicture, "hello", "answer_picture pics/x.dat is not a JPEG"},
      {PictureRole::kAnswerPicture, "\x89PNG\r\n\x1A\n", "answer_picture pics/x.dat is a PNG"},
      // A clip whose file the player could only call .XXX.
      {PictureRole::kClip, "\x89PNG\r\n\x1A\n", "clip pics/x.dat is not a clip the player"},
      {PictureRole::kClip, "\xFF\xFB\x54\xC4", "clip pics/x.dat is not a clip the player"},
      {PictureRole::kClip, "", "clip pics/x.dat is not a clip the player"},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    PictureResource placed;
    placed.id = 77;
    std::string error;
    EXPECT_FALSE(
        PlacePicture(c.role, 7, "pics/x.dat", bytes.data(), bytes.size(), &placed, &error));
    // rfind from position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(error.rfind("question 7: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(placed.id, 0);
  }
}

// A path goes in double quotes after the id and type, spaces and accented letters included. A path
// holding a quote, backslash, newline or tab is refused, and `line` is left as it was.
TEST(PictureKind, ResourceScriptLine) {
  std::string line;
  ASSERT_TRUE(ResourceScriptLine({401, "IMG", false}, "/quiz/my pictures/été.jpg", &line));
  EXPECT_EQ(line, "401 IMG \"/quiz/my pictures/été.jpg\"");
  ASSERT_TRUE(ResourceScriptLine({402, "RCDATA", false}, "/q/b.png", &line));
  EXPECT_EQ(line, "402 RCDATA \"/q/b.png\"");
  ASSERT_TRUE(ResourceScriptLine({10401, "IMG", true}, "/b/q.10401.swapped", &line));
  EXPECT_EQ(line, "10401 IMG \"/b/q.10401.swapped\"");
  for (const char* path : {"/q/say \"cheese\".jpg", "/q/back\\slash.jpg", "/q/new\nline.jpg",
                           "/q/tab\t.jpg"}) {
    line = "unchanged";
    EXPECT_FALSE(ResourceScriptLine({401, "IMG", false}, path, &line)) << path;
    EXPECT_EQ(line, "unchanged");
  }
}

}  // namespace

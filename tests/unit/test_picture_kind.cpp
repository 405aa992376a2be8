// Where the packing tool puts a quiz's pictures: the kind sniffed from the
// first bytes, the resource id and type, nibble-swapped answer pictures,
// the errors that name the question, and the resource-script line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/picture_kind.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A BMP file header followed by the size field of a bitmap header.
std::string BmpStart(std::uint8_t header_size) {
  std::string bytes = "BM" + std::string(12, '\0');
  bytes += std::string(1, static_cast<char>(header_size)) + std::string(3, '\0');
  return bytes;
}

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
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    std::vector<std::uint8_t> bytes = Bytes(c.bytes);
    EXPECT_EQ(SniffPictureKind(bytes.data(), bytes.size()), c.kind);
  }
}

// The example quiz's flags, one of each kind, whatever their names say.
TEST(PictureKind, ExamplePictures) {
  const struct {
    const char* file;
    PictureKind kind;
  } cases[] = {{"france.jpg", PictureKind::kJpeg},
               {"italie.gif", PictureKind::kGif},
               {"allemagne.png", PictureKind::kPng},
               {"belgique.bmp", PictureKind::kBmp},
               {"irlande.png", PictureKind::kPng},
               {"quiz.toml", PictureKind::kUnknown}};
  for (const auto& c : cases) {
    std::ifstream in(std::string(VELBO_SOURCE_DIR) + "/examples/drapeaux/" + c.file,
                     std::ios::binary);
    ASSERT_TRUE(in) << c.file;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    EXPECT_EQ(SniffPictureKind(bytes.data(), bytes.size()), c.kind) << c.file;
  }
}

TEST(PictureKind, SwapNibbles) {
  std::vector<std::uint8_t> bytes = {0x12, 0xAB, 0x00, 0xFF, 0xF0, 0x0F, 0x89};
  const std::vector<std::uint8_t> original = bytes;
  SwapNibbles(&bytes);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x21, 0xBA, 0x00, 0xFF, 0x0F, 0xF0, 0x98}));
  SwapNibbles(&bytes);
  EXPECT_EQ(bytes, original);
}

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
    ASSERT_TRUE(PlacePicture(c.role, c.question, "f", bytes.data(), bytes.size(), &placed, &error))
        << error;
    EXPECT_EQ(placed.id, c.id);
    EXPECT_EQ(placed.type, c.type);
    EXPECT_EQ(placed.swapped, c.swapped);
  }
}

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
    EXPECT_EQ(error.rfind("question 7: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(placed.id, 0);
  }
}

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

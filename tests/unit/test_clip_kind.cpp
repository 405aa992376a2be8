// Naming a clip's file: the extension from the clip's first bytes, the file
// name from the resource id, and the texts of the clip messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/clip_kind.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Reads the clip from an exact-size copy, so that a read past its end shows
// under the address sanitizer.
std::string Sniff(const std::string& clip) {
  std::vector<std::uint8_t> bytes = Bytes(clip);
  return SniffClipExtension(bytes.empty() ? nullptr : bytes.data(), bytes.size());
}

TEST(ClipKind, EveryRowOfTheTable) {
  const struct {
    std::string clip;
    const char* extension;
  } cases[] = {
      {"ID3\x04\x00\x00\x00\x00\x00\x00", "MP3"},
      {"I", "MP3"},
      {std::string("RIFF\x00\x10\x00\x00" "AVI LIST", 16), "AVI"},
      {std::string("RIFF\x24\x00\x00\x00" "WAVEfmt ", 16), "WAV"},
      {std::string("RIFF\x24\x00\x00\x00" "RMIDdata", 16), "XXX"},
      {std::string("\x30\x26\xB2\x75\x8E\x66\xCF\x11", 8), "WMV"},
      {"0", "WMV"},
      {"\xFF\xF3\x40\xC4", "MP3"},
      {std::string("\xFF\x00\x01", 3), "MPG"},
      {"\xFF\xFB\x54\xC4", "XXX"},  // MPEG-1 Layer III: not in the table
      {"\xFF\xF2", "XXX"},
      {std::string("\x00\x00\x00\x00\x00\x00\x00\x00" "A", 9), "AVI"},
      {std::string("\x00\x00\x00\x00\x00\x00\x00\x00" "W", 9), "AVI"},
      {std::string("\x00\x00\x01\xBA\x44\x00\x04\x00\x04\x01", 10), "MPG"},
      {"\x89PNG\r\n\x1A\n", "XXX"},
      {"ftypisom", "XXX"},
      {"\x80", "XXX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.clip));
    EXPECT_EQ(Sniff(c.clip), c.extension);
  }
}

// Clips of 0 to 9 bytes: a byte the clip does not have matches no test, so
// the RIFF and 0x00 rows only see byte 8 from nine bytes on, and the 0xFF
// rows byte 1 from two bytes on.
TEST(ClipKind, ShortClips) {
  const std::string riff_avi("RIFF\x00\x00\x00\x00" "A", 9);
  const std::string riff_wave("RIFF\x00\x00\x00\x00" "W", 9);
  const std::string zero_avi("\x00\x00\x01\xBA\x00\x00\x00\x00" "A", 9);
  for (std::size_t size = 0; size <= 9; ++size) {
    SCOPED_TRACE(size);
    const bool has_byte_8 = size == 9;
    EXPECT_EQ(Sniff(riff_avi.substr(0, size)), size == 0 ? "XXX" : has_byte_8 ? "AVI" : "XXX");
    EXPECT_EQ(Sniff(riff_wave.substr(0, size)), size == 0 ? "XXX" : has_byte_8 ? "WAV" : "XXX");
    EXPECT_EQ(Sniff(zero_avi.substr(0, size)), size == 0 ? "XXX" : has_byte_8 ? "AVI" : "MPG");
    EXPECT_EQ(Sniff(std::string("\xFF\xF3\x40\xC4\x00\x00\x00\x00\x00", 9).substr(0, size)),
              size >= 2 ? "MP3" : "XXX");
    EXPECT_EQ(Sniff(std::string("\xFF\x00\x00\x00\x00\x00\x00\x00\x00", 9).substr(0, size)),
              size >= 2 ? "MPG" : "XXX");
    EXPECT_EQ(Sniff(std::string("ID3\x03\x00\x00\x00\x00\x00", 9).substr(0, size)),
              size >= 1 ? "MP3" : "XXX");
  }
}

TEST(ClipKind, FileNamesOfEveryQuestion) {
  for (int id = 401; id <= 496; ++id) {
    char name[kClipPathSize];
    ASSERT_TRUE(FormatClipFileName("", id, "WAV", name, sizeof name));
    EXPECT_EQ(std::string(name), "velbo" + std::to_string(id) + ".WAV");
  }
  char name[kClipPathSize];
  ASSERT_TRUE(FormatClipFileName("clips\\", 403, "MP3", name, sizeof name));
  EXPECT_STREQ(name, "clips\\velbo403.MP3");
}

// A name that would not fit is refused whole, never cut to a shorter one.
TEST(ClipKind, FileNameThatDoesNotFit) {
  const std::string prefix(kClipPathSize - std::strlen("velbo401.AVI") - 1, 'p');
  char name[kClipPathSize];
  ASSERT_TRUE(FormatClipFileName(prefix.c_str(), 401, "AVI", name, sizeof name));
  EXPECT_EQ(std::strlen(name), kClipPathSize - 1);
  const std::string longer = prefix + "p";
  EXPECT_FALSE(FormatClipFileName(longer.c_str(), 401, "AVI", name, sizeof name));
  EXPECT_STREQ(name, "");
  EXPECT_FALSE(FormatClipFileName("", 401, "AVI", name, 12));  // "velbo401.AVI" needs 13
  EXPECT_STREQ(name, "");
}

TEST(ClipKind, MessageTexts) {
  EXPECT_STREQ(ClipLoadFailureText(1), "Impossible de charger le fichier audio.");
  EXPECT_STREQ(ClipLoadFailureText(2), "Impossible de charger le fichier vid\xE9" "o.");
  EXPECT_EQ(ClipLoadFailureText(0), nullptr);
  EXPECT_EQ(ClipLoadFailureText(3), nullptr);
  EXPECT_STREQ(kNoClipPlayerText,
               "Les extraits audio et vid\xE9" "o ne peuvent pas \xEAtre lus sur cet ordinateur.");
}

}  // namespace

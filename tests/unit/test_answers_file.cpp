// The answers file's name and the reading of its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grading/hint_words.h"
#include "package/answers_file.h"

namespace {

// Each case keeps only the last part of the path after a backslash or slash. That part ends at its
// last dot, and .txt is put in its place whatever the case of the old extension. A part with no
// dot gets .txt added to the end, so a dot in a folder name never cuts the name.
TEST(AnswersFile, NameFollowsTheProgram) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\Jeux\\Geo.exe", "Geo.txt"},
      {"C:\\Jeux\\a.b.exe", "a.b.txt"},
      {"Z:\\dir.d\\quiz", "quiz.txt"},  // no dot in the name: the folder's dot is not used
      {"quiz.EXE", "quiz.txt"},
      {"C:\\x\\.exe", ".txt"},
      {"/home/u/Capitales.exe", "Capitales.txt"},
  };
  for (const Case& c : cases) {
    char name[260];
    ASSERT_TRUE(AnswersFileName(c.path, name, sizeof name)) << c.path;
    EXPECT_STREQ(name, c.name);
  }
  // "abc.txt" is seven bytes plus its NUL, which exactly fills the eight. "abcd.txt" would need
  // nine, so the call fails instead of cutting the name.
  char small[8];
  EXPECT_FALSE(AnswersFileName("C:\\abcd.exe", small, sizeof small));
  EXPECT_TRUE(AnswersFileName("C:\\abc.exe", small, sizeof small));
  EXPECT_STREQ(small, "abc.txt");
}

// The lines of `file` for `count` boxes, as the page takes them.
std::vector<std::string> ReadLines(const std::string& file, int count) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
  return AnswersFileLines(data, file.size(), static_cast<std::size_t>(count));
}

// The count sets how many boxes are filled. Lines past it are dropped, and boxes with no line get
// an empty string. CR LF, a lone LF and a lone CR each end one line, but LF then CR ends two.
TEST(AnswersFile, LinesFillBoxesInOrder) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;
  } cases[] = {
      {"two lines", "Paris\r\n\r\n", {"Paris", ""}},
      {"fewer lines than boxes", "Paris\r\n", {"Paris", "", ""}},
      {"extra lines ignored", "a\r\nb\r\nc\r\n", {"a", "b"}},
      {"no final CR LF", "a\r\nb", {"a", "b", ""}},
      {"bar and spaces kept", " a|b \r\n", {" a|b "}},
      {"LF alone ends a line", "a\nb\nc\n", {"a", "b", "c"}},
      {"CR alone ends a line", "a\rb\rc", {"a", "b", "c"}},
      {"endings mixed", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
      {"empty lines of each ending", "\n\r\r\nx", {"", "", "", "x"}},
      {"LF CR is two endings", "a\n\rb", {"a", "", "b"}},
      {"empty file", "", {"", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadLines(c.file, static_cast<int>(c.lines.size())), c.lines);
  }
}

// The first 259 bytes of the long line are kept. The rest of that line is skipped up to its CR LF,
// so "suite" still lands in the second box.
TEST(AnswersFile, LongLinesAreCutAndTheNextLineStillFound) {
  std::string file = std::string(400, 'x') + "\r\nsuite\r\n";
  std::vector<std::string> lines = ReadLines(file, 2);
  EXPECT_EQ(lines[0], std::string(259, 'x'));
  EXPECT_EQ(lines[1], "suite");
}

// Each text is written up to its first CR or LF, cut to 259 bytes, and then ended by CR LF. A null
// entry writes an empty line, and no entries write nothing.
TEST(AnswersFile, ContentIsOneCrLfLinePerBox) {
  const std::string k300(300, 'y');
  struct Case {
    const char* what;
    std::vector<const char*> texts;
    std::string file;
  } cases[] = {
      {"a text and an empty box", {"Paris", ""}, "Paris\r\n\r\n"},
      {"no boxes", {}, ""},
      {"bar, spaces and accents kept", {" a|b ", "\xE9t\xE9"}, " a|b \r\n\xE9t\xE9\r\n"},
      {"a missing box is an empty line", {nullptr, "x"}, "\r\nx\r\n"},
      {"cut to 259 bytes", {k300.c_str()}, std::string(259, 'y') + "\r\n"},
      {"a line break ends the line", {"a\r\nb", "c\nd", "e"}, "a\r\nc\r\ne\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AnswersFileContent(c.texts.data(), c.texts.size()), c.file);
  }
}

// Six boxes are read from five texts, so the last comes back empty. "a\rlost" was saved as "a",
// and the 259 bytes of 0xFF come back whole.
TEST(AnswersFile, SavedContentReadsBackIntoTheSameBoxes) {
  const std::string k259(259, '\xFF');
  std::vector<const char*> texts = {"Paris", "", " x|y ", k259.c_str(), "a\rlost"};
  std::string file = AnswersFileContent(texts.data(), texts.size());
  EXPECT_EQ(ReadLines(file, 6),
            (std::vector<std::string>{"Paris", "", " x|y ", k259, "a", ""}));
}

TEST(AnswersFile, TempFileSitsBesideTheAnswersFile) {
  char name[16];
  ASSERT_TRUE(AnswersTempFileName("Geo.txt", name, sizeof name));
  EXPECT_STREQ(name, "Geo.txt.tmp");
  // "abcdefghijk.txt.tmp" needs twenty bytes with its NUL, more than the sixteen given.
  EXPECT_FALSE(AnswersTempFileName("abcdefghijk.txt", name, sizeof name));
  EXPECT_TRUE(AnswersTempFileName("abcdefg.txt", name, sizeof name));  // 15 bytes and the end
  EXPECT_STREQ(name, "abcdefg.txt.tmp");
}

// Each space, hyphen or apostrophe adds a word. A '!' hides the character after it, so in "a !!-
// b" the first space counts, the second '!' is hidden, and the hyphen and last space count, giving
// four. FormatHint writes "mot" for one word and "mots" otherwise.
TEST(HintWords, CountsSeparatorsPlusOne) {
  struct Case {
    const char* answer;
    int words;
    const char* hint;
  } cases[] = {
      {"Paris", 1, "en 1 mot"},
      {"Paris ", 2, "en 2 mots"},
      {"Jean-Paul Sartre", 3, "en 3 mots"},
      {"l'\xE9t\xE9", 2, "en 2 mots"},
      {"a--b", 3, "en 3 mots"},
      {"", 1, "en 1 mot"},
      {"a! b", 1, "en 1 mot"},     // the space after '!' is not examined
      {"a!", 1, "en 1 mot"},
      {"a !!- b", 4, "en 4 mots"},  // the second "!" is hidden, the "-" counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountHintWords(c.answer), c.words) << c.answer;
    char hint[32];
    FormatHint(CountHintWords(c.answer), hint, sizeof hint);
    EXPECT_STREQ(hint, c.hint);
  }
}

}  // namespace

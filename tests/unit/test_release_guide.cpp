// The French guide shipped in the release archive (release/LISEZMOI.txt)
// shows what each verdict means with examples; each one is graded here as
// the player grades it, so the guide cannot drift from the grader.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "grading/grade_answer.h"
#include "grading/verdicts.h"
#include "utils/text_encoding.h"

namespace {

TEST(ReleaseGuide, VerdictExamplesAreTheGradersOwn) {
  std::ifstream file(VELBO_SOURCE_DIR "/release/LISEZMOI.txt", std::ios::binary);
  ASSERT_TRUE(file) << "release/LISEZMOI.txt cannot be read";
  std::stringstream text;
  text << file.rdbuf();
  // réponse « ACCEPTED », tapé « TYPED » : VERDICT
  const std::regex example("r\xC3\xA9ponse \xC2\xAB (.*) \xC2\xBB, tap\xC3\xA9 \xC2\xAB (.*) \xC2\xBB : (.+)");
  std::set<std::string> verdicts_shown;
  std::string line;
  int examples = 0;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_search(line, match, example)) continue;
    ++examples;
    std::string accepted, typed, verdict;
    std::uint32_t bad = 0;
    // The quotes hold one space on each side of the text: « Paris ».
    ASSERT_TRUE(Utf8ToWindows1252(match[1].str(), &accepted, &bad)) << line;
    ASSERT_TRUE(Utf8ToWindows1252(match[2].str(), &typed, &bad)) << line;
    ASSERT_TRUE(Utf8ToWindows1252(match[3].str(), &verdict, &bad)) << line;
    EXPECT_EQ(GradeAnswer(accepted.c_str(), typed.c_str()), verdict) << line;
    verdicts_shown.insert(verdict);
  }
  EXPECT_GE(examples, 10);
  for (const char* verdict : {kVerdictEmpty, kVerdictRight, kVerdictWrong, kVerdictAnagram, kVerdictOneEdit,
                              kVerdictTwoEdits, kVerdictTooShort, kVerdictClose, kVerdictTooLong, kVerdictIdea}) {
    EXPECT_EQ(verdicts_shown.count(verdict), 1u) << "no example of " << Windows1252ToUtf8(verdict);
  }
}

}  // namespace

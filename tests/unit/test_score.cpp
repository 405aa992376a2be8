// The decisions around the answer boxes: box ids and questions, when a
// question is solved, the score and its code, what a solved question shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "grading/score.h"
#include "grading/verdicts.h"
#include "resources/page_ids.h"

namespace {

TEST(BoxIds, MapToQuestionAndAnswerBothWays) {
  struct Case {
    int apq, q, k, box_id, verdict_id;
  } cases[] = {
      {1, 1, 1, 4001, 5001}, {1, 2, 1, 4002, 5002}, {1, 96, 1, 4096, 5096},
      {2, 1, 1, 4001, 5001}, {2, 1, 2, 4002, 5002}, {2, 2, 1, 4003, 5003},
      {2, 2, 2, 4004, 5004}, {2, 96, 2, 4192, 5192},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("apq " + std::to_string(c.apq) + ", box " + std::to_string(c.box_id));
    int box = BoxNumber(c.q, c.k, c.apq);
    EXPECT_EQ(AnswerBoxId(box), c.box_id);
    EXPECT_EQ(VerdictId(box), c.verdict_id);
    EXPECT_EQ(VerdictIdOfBox(c.box_id), c.verdict_id);
    EXPECT_EQ(QuestionOfBox(c.box_id, c.apq), c.q);
    EXPECT_EQ(AnswerOfBox(c.box_id, c.apq), c.k);
  }
}

TEST(Completeness, FoldsOnlyAsciiLettersAndTrimsNothing) {
  struct Case {
    const char* typed;
    const char* accepted;
    bool same;
  } cases[] = {
      {"Paris", "Paris", true},
      {"paris", "Paris", true},
      {"PARIS", "paris", true},
      {"  paris ", "Paris", false},  // graded "BRAVO", but not the raw text
      {"Paris ", "Paris", false},
      {"Pari", "Paris", false},
      {"", "", true},
      {"", "Paris", false},
      {"\xE9t\xE9", "\xC9T\xC9", false},  // accents never fold
      {"\xE9T\xE9", "\xE9t\xE9", true},
      {"`{", "@[", false},  // next to a-z and A-Z, not letters
      {"l'eau-de-vie 2", "L'EAU-DE-VIE 2", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameAnswerText(c.typed, c.accepted), c.same) << '"' << c.typed << "\" / \"" << c.accepted << '"';
  }
  EXPECT_TRUE(SameAnswerText(nullptr, ""));
  // Texts are read as their 260-byte fields hold them: 259 bytes at most.
  std::string long_a = std::string(259, 'x') + "A";
  std::string long_b = std::string(259, 'X') + "B";
  EXPECT_TRUE(SameAnswerText(long_a.c_str(), long_b.c_str()));
}

TEST(Completeness, OnlyLongAnswersAreSolvedByTheirVerdictAlone) {
  EXPECT_TRUE(SolvesAtOnce(kVerdictRight, "Rome"));
  EXPECT_TRUE(SolvesAtOnce(kVerdictRight, "  rome  "));  // measured once normalised
  EXPECT_FALSE(SolvesAtOnce(kVerdictRight, " Oui "));     // three bytes once normalised
  EXPECT_FALSE(SolvesAtOnce(kVerdictRight, "Ain"));
  EXPECT_FALSE(SolvesAtOnce(kVerdictOneEdit, "Paris"));
  // Only the exact text counts, not a look-alike.
  EXPECT_FALSE(SolvesAtOnce("Bravo", "Paris"));
  EXPECT_FALSE(SolvesAtOnce("BRAVO ", "Paris"));
  EXPECT_TRUE(SolvesAtOnce(std::string("BRAVO").c_str(), "Paris"));
}

TEST(Score, CountsQuestionsWhoseBoxesAllReadBravo) {
  const char* R = kVerdictRight;
  const char* W = kVerdictWrong;
  const char* E = kVerdictEmpty;
  struct Case {
    const char* what;
    int question_count, apq;
    std::vector<const char*> verdicts;
    int score;
  } cases[] = {
      {"nothing answered", 3, 1, {E, E, E}, 0},
      {"one box per question", 3, 1, {R, W, R}, 2},
      {"every question", 2, 1, {R, R}, 2},
      {"near misses do not count", 3, 1, {kVerdictOneEdit, kVerdictAnagram, kVerdictIdea}, 0},
      {"two boxes: one right is not enough", 2, 2, {R, W, E, R}, 0},
      {"two boxes: both right", 2, 2, {R, R, R, W}, 1},
      {"two boxes: all right", 2, 2, {R, R, R, R}, 2},
      {"exact text only", 2, 1, {"Bravo", "BRAVO"}, 1},
      {"no questions", 0, 1, {}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CountScore(c.verdicts.data(), c.question_count, c.apq), c.score) << c.what;
  }
}

TEST(Score, AllNotesAreRevealedOnlyWhenEveryBoxIsRight) {
  const char* all[] = {kVerdictRight, kVerdictRight, kVerdictRight};
  const char* one_short[] = {kVerdictRight, kVerdictEmpty, kVerdictRight};
  EXPECT_TRUE(AllVerdictsRight(all, 3));
  EXPECT_FALSE(AllVerdictsRight(one_short, 3));
  EXPECT_FALSE(AllVerdictsRight(all, 0));
}

TEST(Score, HeaderTexts) {
  char text[32];
  FormatScore(0, 12, text, sizeof text);
  EXPECT_STREQ(text, " 0 / 12");
  FormatScore(7, 96, text, sizeof text);
  EXPECT_STREQ(text, " 7 / 96");

  static char codes[kMaxQuestions][kTextSize] = {};
  std::strcpy(codes[0], "UN");
  std::strcpy(codes[1], "DEUX");
  EXPECT_STREQ(CodeForScore(codes, 0), "      ");
  EXPECT_STREQ(CodeForScore(codes, 1), "UN");
  EXPECT_STREQ(CodeForScore(codes, 2), "DEUX");
  EXPECT_STREQ(CodeForScore(codes, 3), "");  // no code for that score: an empty box
  EXPECT_STREQ(CodeForScore(codes, kMaxQuestions + 1), "      ");
}

TEST(SolvedQuestion, ShowsWhatItsNoteKindSays) {
  struct Case {
    int kind;
    bool note, picture, hides_note_when_wrong;
  } cases[] = {
      {kNoteNone, false, false, true},          {kNoteAnswerPicture, false, true, true},
      {kNoteText, true, false, true},           {kNoteTextAndPicture, true, true, true},
      {kNoteAllAtEnd, false, false, true},      {kNoteWordCount, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("note kind " + std::to_string(c.kind));
    SolvedDisplay shown = DisplayWhenSolved(c.kind);
    EXPECT_EQ(shown.note, c.note);
    EXPECT_EQ(shown.answer_picture, c.picture);
    EXPECT_EQ(HidesNoteWhenWrong(c.kind), c.hides_note_when_wrong);
  }
}

}  // namespace

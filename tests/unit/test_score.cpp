// The decisions around the answer boxes: box ids and questions, when a
// question is solved, the score and its code, what a solved question shows.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "grading/score.h"
#include "grading/verdict_tally.h"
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

// Complete means every box of the question reads "BRAVO", exactly: a right
// answer typed with spaces around it or in other letter cases is graded
// "BRAVO" and completes its question like the accepted text.
TEST(Completeness, EveryBoxReadsBravo) {
  const char* R = kVerdictRight;
  const std::string copy = "BRAVO";  // the same text, not the same pointer
  struct Case {
    std::vector<const char*> verdicts;
    bool complete;
  } cases[] = {
      {{R}, true},
      {{R, R}, true},
      {{R, kVerdictEmpty}, false},
      {{kVerdictWrong, R}, false},
      {{kVerdictOneEdit}, false},
      {{"Bravo"}, false},  // only the exact text counts, not a look-alike
      {{"BRAVO "}, false},
      {{copy.c_str()}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuestionComplete(c.verdicts.data(), static_cast<int>(c.verdicts.size())),
              c.complete)
        << ::testing::PrintToString(std::vector<std::string>(c.verdicts.begin(), c.verdicts.end()));
  }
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

// Answer pictures show where a frame shows pictures: in the pictures layout
// alone, under the note kinds that have them.
TEST(SolvedDisplay, AnswerPicturesOnlyInThePicturesLayout) {
  for (int layout : {kLayoutText, kLayoutPictures, kLayoutAudio, kLayoutVideo}) {
    for (int kind = kNoteNone; kind <= kNoteWordCount; ++kind) {
      const bool expected = layout == kLayoutPictures &&
                            (kind == kNoteAnswerPicture || kind == kNoteTextAndPicture);
      EXPECT_EQ(ShowsAnswerPicture(layout, kind), expected)
          << "layout " << layout << ", note kind " << kind;
    }
  }
}

// The running tally gives what counting every field again gives, whatever
// the order in which the verdicts change: the score, each question's
// completeness and the all-right test.
TEST(VerdictTally, AgreesWithCountingEveryFieldAgain) {
  const char* kinds[] = {kVerdictRight, kVerdictWrong, kVerdictEmpty, kVerdictOneEdit};
  std::mt19937 random(7);
  for (int apq : {1, 2}) {
    for (int count : {1, 5, kMaxQuestions}) {
      SCOPED_TRACE("apq " + std::to_string(apq) + ", " + std::to_string(count) + " questions");
      VerdictTally tally;
      ResetTally(&tally, count, apq);
      std::vector<const char*> fields(count * apq, kVerdictEmpty);
      for (int step = 0; step < 2000; ++step) {
        const int box = static_cast<int>(random() % fields.size()) + 1;
        fields[box - 1] = kinds[random() % 4];
        TallyVerdict(&tally, box, IsRightVerdict(fields[box - 1]));
        ASSERT_EQ(tally.complete_questions, CountScore(fields.data(), count, apq)) << step;
        ASSERT_EQ(TallyAllRight(tally), AllVerdictsRight(fields.data(), count * apq)) << step;
        const int q = (box - 1) / apq + 1;
        ASSERT_EQ(TallyQuestionComplete(tally, q),
                  QuestionComplete(fields.data() + (q - 1) * apq, apq));
      }
    }
  }
  VerdictTally tally;
  ResetTally(&tally, 2, 1);
  TallyVerdict(&tally, 0, true);  // out of range: nothing
  TallyVerdict(&tally, 3, true);
  EXPECT_EQ(tally.right_boxes, 0);
  EXPECT_FALSE(TallyQuestionComplete(tally, 3));
}

}  // namespace

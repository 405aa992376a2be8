/*
 * Reads the page's verdict texts and turns them into solved tests, the score and display choices,
 * keeping no state of its own. Each question's boxes sit next to each other, apq per question, so
 * CountScore walks the array in steps of apq and passes each slice to QuestionComplete. The
 * display functions map a note kind to what a solved question shows.
 */
#include "grading/score.h"

#include <cstdio>
#include <cstring>

#include "grading/grade_answer.h"
#include "grading/verdicts.h"

namespace {

// The six spaces of the code box before the first point.
const char kNoCode[] = "      ";

}  // namespace

bool IsRightVerdict(const char* verdict) {
  return verdict != nullptr && std::strcmp(verdict, kVerdictRight) == 0;
}

bool QuestionComplete(const char* const* verdicts, int apq) {
  for (int k = 0; k < apq; ++k) {
    if (!IsRightVerdict(verdicts[k])) return false;
  }
  // With an apq of 0 or less the loop runs no times, and the question is still not complete.
  return apq > 0;
}

int CountScore(const char* const* verdicts, int question_count, int apq) {
  int score = 0;
  for (int q = 0; q < question_count; ++q) {
    if (QuestionComplete(verdicts + q * apq, apq)) ++score;
  }
  return score;
}

bool AllVerdictsRight(const char* const* verdicts, int count) {
  if (count <= 0) return false;
  for (int b = 0; b < count; ++b) {
    if (!IsRightVerdict(verdicts[b])) return false;
  }
  return true;
}

void FormatScore(int score, int question_count, char* out, std::size_t size) {
  std::snprintf(out, size, " %d / %d", score, question_count);
}

const char* CodeForScore(const char (*codes)[kTextSize], int score) {
  // A score of 3 reads codes[2]; a score of 0, a negative one or one above kMaxQuestions gets the
  // six spaces.
  if (score <= 0 || score > kMaxQuestions) return kNoCode;
  return codes[score - 1];
}

SolvedDisplay DisplayWhenSolved(int note_kind) {
  switch (note_kind) {
    case kNoteAnswerPicture:
      return {false, true};
    case kNoteText:
      return {true, false};
    case kNoteTextAndPicture:
      return {true, true};
    default:
      return {false, false};
  }
}

bool ShowsAnswerPicture(int layout, int note_kind) {
  return layout == kLayoutPictures && DisplayWhenSolved(note_kind).answer_picture;
}

bool HidesNoteWhenWrong(int note_kind) { return note_kind != kNoteWordCount; }

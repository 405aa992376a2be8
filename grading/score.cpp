#include "grading/score.h"

#include <cstdio>
#include <cstring>

#include "grading/grade_answer.h"
#include "grading/verdicts.h"

namespace {

// The six spaces of the code box before the first point.
const char kNoCode[] = "      ";

char FoldAsciiLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

bool IsRightVerdict(const char* verdict) {
  return verdict != nullptr && std::strcmp(verdict, kVerdictRight) == 0;
}

bool SolvesAtOnce(const char* verdict, const char* accepted) {
  if (!IsRightVerdict(verdict)) return false;
  char normalised[kGradeMaxText + 1];
  return NormaliseAnswer(accepted, normalised) >= 4;
}

bool SameAnswerText(const char* typed, const char* accepted) {
  if (typed == nullptr) typed = "";
  if (accepted == nullptr) accepted = "";
  for (int i = 0; i < kMaxTextLength; ++i) {
    char t = FoldAsciiLetter(typed[i]);
    char a = FoldAsciiLetter(accepted[i]);
    if (t != a) return false;
    if (t == '\0') return true;
  }
  return true;  // equal over the whole field
}

int CountScore(const char* const* verdicts, int question_count, int apq) {
  int score = 0;
  for (int q = 0; q < question_count; ++q) {
    bool all_right = true;
    for (int k = 0; k < apq; ++k) {
      if (!IsRightVerdict(verdicts[q * apq + k])) all_right = false;
    }
    if (all_right) ++score;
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

bool HidesNoteWhenWrong(int note_kind) { return note_kind != kNoteWordCount; }

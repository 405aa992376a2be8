/*
 * Keeps the per-box, per-question and page counts of right verdicts in step, so each change costs
 * a fixed amount of work. ResetTally must run first to size the vectors. TallyVerdict then updates
 * every count from the one box that changed, and the two queries only read them.
 */
#include "grading/verdict_tally.h"

#include <algorithm>

void ResetTally(VerdictTally* tally, int question_count, int apq) {
  tally->question_count = std::max(question_count, 0);
  // Any apq other than 2 becomes 1.
  tally->apq = apq == 2 ? 2 : 1;
  tally->right.assign(static_cast<std::size_t>(tally->question_count * tally->apq), 0);
  tally->right_in_question.assign(static_cast<std::size_t>(tally->question_count), 0);
  tally->right_boxes = 0;
  tally->complete_questions = 0;
}

void TallyVerdict(VerdictTally* tally, int box, bool right) {
  if (box < 1 || box > static_cast<int>(tally->right.size())) return;
  char& was = tally->right[box - 1];
  // A verdict the box already has changes nothing, so repeated calls cannot push the counts off.
  if ((was != 0) == right) return;
  was = right ? 1 : 0;
  const int step = right ? 1 : -1;
  int& in_question = tally->right_in_question[(box - 1) / tally->apq];
  const bool complete_before = in_question == tally->apq;
  in_question += step;
  tally->right_boxes += step;
  const bool complete_after = in_question == tally->apq;
  // With apq 2, a question going from 1 to 2 right adds 1 to the score, 2 to 1 takes 1 away, and 0
  // to 1 leaves it alone.
  tally->complete_questions += static_cast<int>(complete_after) - static_cast<int>(complete_before);
}

bool TallyQuestionComplete(const VerdictTally& tally, int q) {
  if (q < 1 || q > tally.question_count) return false;
  return tally.right_in_question[q - 1] == tally.apq;
}

bool TallyAllRight(const VerdictTally& tally) {
  return !tally.right.empty() && tally.right_boxes == static_cast<int>(tally.right.size());
}

#ifndef VELBO_GRADING_VERDICT_TALLY_H
#define VELBO_GRADING_VERDICT_TALLY_H

// A running count of the "BRAVO" verdicts of the page, kept beside the
// verdict fields so that a changed verdict updates the score, the
// completeness of its question and the all-right test at once, instead of
// every field being read again. It follows the fields: whoever sets a
// field's text tells the tally what the box now reads.

#include <vector>

struct VerdictTally {
  int question_count = 0;
  int apq = 1;                         // answer boxes per question
  std::vector<char> right;             // by box number - 1: reads "BRAVO"
  std::vector<int> right_in_question;  // by question number - 1
  int right_boxes = 0;
  int complete_questions = 0;          // the score
};

// Every box of `question_count` questions with `apq` boxes each reads
// something other than "BRAVO", as when the page is built.
void ResetTally(VerdictTally* tally, int question_count, int apq);

// Box `box` (from 1) now reads "BRAVO" (`right`) or not. A box out of range
// is ignored.
void TallyVerdict(VerdictTally* tally, int box, bool right);

// Every box of question q (from 1) reads "BRAVO".
bool TallyQuestionComplete(const VerdictTally& tally, int q);

// Every box of the page reads "BRAVO" (and there is at least one).
bool TallyAllRight(const VerdictTally& tally);

#endif

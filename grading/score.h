#ifndef VELBO_GRADING_SCORE_H
#define VELBO_GRADING_SCORE_H

#include <cstddef>

#include "package/quiz_content.h"

// The decisions around the answer boxes of the page, apart from the windows
// that show them: when a question counts as solved, the score and its code,
// and what a solved question shows. The page's
// verdict fields hold the state; these functions only read texts.

// True when a verdict field's text is exactly "BRAVO".
bool IsRightVerdict(const char* verdict);

// A "BRAVO" for an accepted answer of four bytes or more (normalised as for
// grading) solves its question at once, whatever the other boxes say.
bool SolvesAtOnce(const char* verdict, const char* accepted);

// The completeness test of one box: the box text and the accepted answer are
// equal once the ASCII letters a-z of both are upper case. Nothing else is
// folded or trimmed, so "  paris " does not match "Paris". Each text is read
// up to kMaxTextLength bytes, as its 260-byte field holds it; null reads "".
bool SameAnswerText(const char* typed, const char* accepted);

// The score: how many of the `question_count` questions have all of their
// `apq` verdicts reading "BRAVO". verdicts[b - 1] is the verdict of box b;
// the array holds question_count * apq texts.
int CountScore(const char* const* verdicts, int question_count, int apq);

// True when every one of the `count` verdicts reads "BRAVO" (and there is at
// least one): the moment all notes are revealed together.
bool AllVerdictsRight(const char* const* verdicts, int count);

// The header's score text " %d / %d" into `out` of `size` bytes.
void FormatScore(int score, int question_count, char* out, std::size_t size);

// The header's code text for `score`: codes[score - 1], or six spaces at a
// score of 0 (or one no code entry stands for).
const char* CodeForScore(const char (*codes)[kTextSize], int score);

// What a question shows once all its boxes are right, by note kind.
struct SolvedDisplay {
  bool note;            // its note field
  bool answer_picture;  // its answer picture, in place of the question's
};
SolvedDisplay DisplayWhenSolved(int note_kind);

// A wrong verdict hides the question's note again, except under the
// word-count hint, whose field stays shown.
bool HidesNoteWhenWrong(int note_kind);

#endif

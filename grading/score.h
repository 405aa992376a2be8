#ifndef VELBO_GRADING_SCORE_H
#define VELBO_GRADING_SCORE_H

#include <cstddef>

#include "package/quiz_content.h"

// The decisions around the answer boxes of the page, apart from the windows
// that show them: when a question counts as solved, the score and its code,
// and what a solved question shows. The page's verdict fields hold the
// state; these functions only read texts.

// True when a verdict field's text is exactly "BRAVO".
bool IsRightVerdict(const char* verdict);

// A question is complete, and so solved, when each of its `apq` verdicts
// reads "BRAVO": what the grading accepts as right, spaces around a typed
// answer and the case of its letters included. verdicts[k - 1] is the
// verdict of its box k.
bool QuestionComplete(const char* const* verdicts, int apq);

// The score: how many of the `question_count` questions are complete.
// verdicts[b - 1] is the verdict of box b; the array holds
// question_count * apq texts.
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

// Whether a question solved in a quiz of `layout` shows its answer picture:
// only the pictures layout has a frame that shows pictures; in the audio and
// video layouts the question's frame hosts its player, so the answer
// picture is not even loaded there.
bool ShowsAnswerPicture(int layout, int note_kind);

// A wrong verdict hides the question's note again, except under the
// word-count hint, whose field stays shown.
bool HidesNoteWhenWrong(int note_kind);

#endif

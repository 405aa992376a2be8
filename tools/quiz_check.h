#ifndef VELBO_TOOLS_QUIZ_CHECK_H
#define VELBO_TOOLS_QUIZ_CHECK_H

#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/quiz_diagnostic.h"

// Holds a quiz to what a player holds and shows: the one place of every
// rule of content, for velbo-pack and the Atelier alike.
//   errors    no question, or more than 96; more codes than questions; a
//             text of more than 259 bytes, or holding a '|', a line break or
//             a NUL (a code may hold a '|'); an empty answer (nothing typed
//             could be right); two answers per question in the text layout;
//             an answer of more than 128 characters in the pictures, audio or
//             video layout (the answer boxes take no more); a picture or clip
//             that cannot be read, is of a kind the player cannot show, or is
//             cut short or damaged; blocks past the decoder's limits
//             (scrambled when `scramble`).
//   warnings  an answer of three characters or fewer (the player only ever
//             says right or wrong to it); an answer beginning or ending with a
//             space (players must type it too); an answer with an accented
//             capital that the grader does not take in small letters; a
//             question of the pictures layout with no picture, of the audio
//             and video layouts with no clip; a picture much larger than the
//             player's 260 x 260 box; a note, answer picture or picture that
//             the quiz's notes kind or layout never shows (the audio and video
//             layouts never show answer pictures: the question's frame holds
//             the clip).
// Everything found is added to `diagnostics`, the quiz's own fields first,
// then question by question, with the lines the source gave; files are named
// relative to the quiz's folder. Returns true when none of it is an error.
bool CheckQuizAll(const QuizSource& quiz, bool scramble, std::vector<Diagnostic>* diagnostics);

// The same as messages: warnings added to `warnings` as velbo-pack prints
// them (beginning with `quiz_path`), and false with the first error.
bool CheckQuiz(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
               std::vector<std::string>* warnings, std::string* error);

// Reads the source at `path` and checks what could be read: every error and
// warning of the quiz at once. A source that cannot be read at all
// (IsFatalReadProblem) is not checked further. True when there is no error.
bool DiagnoseQuizSource(const std::string& path, bool scramble, QuizSource* quiz,
                        std::vector<Diagnostic>* diagnostics);

// Whether the player refuses character `c` in a text of `field`: a '|', a
// line break or a NUL, but a code, a line of its own, keeps a '|'. The
// Atelier's forms refuse what is typed by the same rule.
bool TextRefuses(QuizField field, char c);

// Longest answer a player can type in the pictures, audio and video layouts.
constexpr std::size_t kGridAnswerMaxLength = 128;

// A picture with a side longer than this is worth shrinking before packing.
constexpr int kLargePictureSide = 2 * 260;

#endif

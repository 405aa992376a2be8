#ifndef VELBO_WEBCORE_PAGE_STATE_H
#define VELBO_WEBCORE_PAGE_STATE_H

// The web page's state of play: the quiz its blocks hold, and the text and
// verdict of each answer box, graded by the rules the player's boxes follow
// (grading/play_rules.h). The page only shows what this says.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grading/play_rules.h"
#include "grading/verdict_tally.h"
#include "package/package_load.h"
#include "package/quiz_content.h"

struct PageState {
  QuizContent content;
  LoadOutcome outcome = kLoadPackageFailed;
  std::vector<const char*> verdicts;  // by box - 1: one of the verdict texts of verdicts.h
  std::vector<std::string> typed;     // by box - 1: what the box held when graded, Windows-1252
  VerdictTally tally;
};

// Reads the package and codes blocks as the player carries them (scrambled
// or not) into a state whose every box reads "?". The outcome says whether
// the quiz can be played (kLoadOk, or kLoadCodesFailed: without codes).
LoadOutcome OpenPageState(PageState* state, const std::uint8_t* package, std::size_t package_size,
                          const std::uint8_t* codes, std::size_t codes_size);
void ClosePageState(PageState* state);

int BoxCount(const PageState& state);

// What grading one box changed.
struct BoxResult {
  int box = 0;
  int question = 0;
  const char* verdict = nullptr;  // Windows-1252
  bool changed = false;           // the verdict is not the one shown before
  VerdictEffects effects{};       // when changed; else only `solved`, as the question stands
};

// Grades box `box` (from 1) holding `typed_utf8` as the player grades its
// box holding what a Windows keyboard types for it.
BoxResult GradeBox(PageState* state, int box, const std::string& typed_utf8);

// F1 in box `box`: its text is tried in every box that does not read
// "BRAVO", as the player's F1 does; what each box changed, in box order.
std::vector<BoxResult> TryEverywhere(PageState* state, int box, const std::string& typed_utf8);

// The score and its texts: " 3 / 11", and the code shown in the header.
int Score(const PageState& state);
std::string ScoreText(const PageState& state);
std::string CodeText(const PageState& state);

// The answers file the player writes for the boxes' texts as last graded
// (Windows-1252, CR LF). `texts_utf8` holds what each box shows now, so a
// box changed since its last grading is written as it stands.
std::string AnswersFile(const std::vector<std::string>& texts_utf8);

// The texts of an answers file, as the player reads them for the page's
// boxes: one per box (UTF-8), and how many lines the file has.
struct ReadAnswers {
  std::vector<std::string> texts;
  std::size_t lines = 0;
};
ReadAnswers ReadAnswersFile(const PageState& state, const std::uint8_t* bytes, std::size_t size);

// A name for the quiz's blocks that changes whenever they do: FNV-1a over
// the package then the codes, 16 hexadecimal digits.
std::string BlocksHash(const std::uint8_t* package, std::size_t package_size, const std::uint8_t* codes,
                       std::size_t codes_size);

#endif

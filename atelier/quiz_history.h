#ifndef VELBO_ATELIER_QUIZ_HISTORY_H
#define VELBO_ATELIER_QUIZ_HISTORY_H

// Undo and redo for every change to the quiz. The quiz is a small value, so
// each step keeps the whole quiz as it was before the change, with the
// question and the control it was made in: undo puts the quiz back and
// goes there, redo likewise. A field typed into is one step from the first
// key to leaving the field, or to a pause of more than a second; a list
// action (add, duplicate, delete, move) and a setting are a step each.
// Platform-free: the caller gives the time.

#include <cstdint>
#include <vector>

#include "atelier/quiz_document.h"

// Where a change was made: the selected question (-1 for none) and the
// form's control.
struct HistoryPlace {
  int question = -1;
  int control = 0;
};

struct QuizHistory {
  struct Step {
    QuizSource quiz;
    int selected = -1;
    HistoryPlace place;
  };
  std::vector<Step> undo;
  std::vector<Step> redo;
  // The typed edit under way, which further keys in the same field continue.
  bool typing = false;
  HistoryPlace typed_place;
  std::uint32_t last_key_ms = 0;
};

// A typed edit ends after this long without a change.
constexpr std::uint32_t kTypingPauseMs = 1000;
// The oldest steps go beyond this many.
constexpr std::size_t kHistorySteps = 200;

// To be called before a change at `place` is made to `doc`: keeps `doc` as
// a step, unless the change is typed (`typed`) and continues the typed edit
// under way at the same place. Any new change ends what redo could do.
void BeforeChange(QuizHistory* history, const QuizDocument& doc, HistoryPlace place, bool typed,
                  std::uint32_t now_ms);

// The field typed into was left: its edit is a step of its own from now on.
void EndTyping(QuizHistory* history);

// Puts the quiz back as it was before the last step (Undo) or after the
// last step undone (Redo); `place` says where the step was made. False,
// changing nothing, when there is no step. The document is then changed.
bool Undo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place);
bool Redo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place);

// A new or opened quiz has no history.
void ClearHistory(QuizHistory* history);

#endif

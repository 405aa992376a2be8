#include "atelier/quiz_history.h"

namespace {

QuizHistory::Step StepOf(const QuizDocument& doc, HistoryPlace place) {
  return QuizHistory::Step{doc.quiz, doc.selected, place};
}

void Restore(const QuizHistory::Step& step, QuizDocument* doc) {
  doc->quiz = step.quiz;
  doc->selected = step.selected;
  doc->dirty = true;
}

bool SamePlace(HistoryPlace a, HistoryPlace b) { return a.question == b.question && a.control == b.control; }

}  // namespace

void BeforeChange(QuizHistory* history, const QuizDocument& doc, HistoryPlace place, bool typed,
                  std::uint32_t now_ms) {
  const bool continues = typed && history->typing && SamePlace(place, history->typed_place) &&
                         now_ms - history->last_key_ms <= kTypingPauseMs;
  history->typing = typed;
  history->typed_place = place;
  history->last_key_ms = now_ms;
  if (continues) return;
  history->undo.push_back(StepOf(doc, place));
  if (history->undo.size() > kHistorySteps) history->undo.erase(history->undo.begin());
  history->redo.clear();
}

void EndTyping(QuizHistory* history) { history->typing = false; }

bool Undo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place) {
  if (history->undo.empty()) return false;
  const QuizHistory::Step step = history->undo.back();
  history->undo.pop_back();
  history->redo.push_back(StepOf(*doc, step.place));
  Restore(step, doc);
  *place = step.place;
  history->typing = false;
  return true;
}

bool Redo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place) {
  if (history->redo.empty()) return false;
  const QuizHistory::Step step = history->redo.back();
  history->redo.pop_back();
  history->undo.push_back(StepOf(*doc, step.place));
  Restore(step, doc);
  *place = step.place;
  history->typing = false;
  return true;
}

void ClearHistory(QuizHistory* history) { *history = QuizHistory{}; }

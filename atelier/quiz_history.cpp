/*
 * Undo and redo are two stacks of whole-quiz snapshots: BeforeChange pushes the current document
 * onto undo and clears redo unless a typed edit continues, while Undo and Redo pop one stack, push
 * the present document onto the other, and restore the popped quiz and selection.
 */
#include "atelier/quiz_history.h"

#include <utility>

namespace {

QuizHistory::Step StepOf(const QuizDocument& doc, HistoryPlace place) {
  return QuizHistory::Step{doc.quiz, doc.selected, place};
}

void Restore(QuizHistory::Step&& step, QuizDocument* doc) {
  doc->quiz = std::move(step.quiz);
  doc->selected = step.selected;
  // The document is marked changed even when undo returns to the state last saved.
  doc->dirty = true;
}

bool SamePlace(HistoryPlace a, HistoryPlace b) { return a.question == b.question && a.control == b.control; }

// Takes the document back or forward to the last step of `from`, leaving
// where it was as the last step of `to`.
bool StepAcross(std::vector<QuizHistory::Step>* from, std::vector<QuizHistory::Step>* to, QuizHistory* history,
                QuizDocument* doc, HistoryPlace* place) {
  if (from->empty()) return false;
  QuizHistory::Step step = std::move(from->back());
  from->pop_back();
  // The present document is kept under the popped step's place, so stepping back again returns to
  // that same question and control.
  to->push_back(StepOf(*doc, step.place));
  *place = step.place;
  Restore(std::move(step), doc);
  history->typing = false;
  return true;
}

}  // namespace

void BeforeChange(QuizHistory* history, const QuizDocument& doc, HistoryPlace place, bool typed,
                  std::uint32_t now_ms) {
  // The unsigned subtraction still gives the true gap across a clock wrap: last 4294967000, now
  // 200 gives 496, within the pause.
  const bool continues = typed && history->typing && SamePlace(place, history->typed_place) &&
                         now_ms - history->last_key_ms <= kTypingPauseMs;
  history->typing = typed;
  history->typed_place = place;
  history->last_key_ms = now_ms;
  if (continues) return;
  history->undo.push_back(StepOf(doc, place));
  // Past 200 steps the oldest is dropped.
  if (history->undo.size() > kHistorySteps) history->undo.erase(history->undo.begin());
  history->redo.clear();
}

void EndTyping(QuizHistory* history) { history->typing = false; }

bool Undo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place) {
  return StepAcross(&history->undo, &history->redo, history, doc, place);
}

bool Redo(QuizHistory* history, QuizDocument* doc, HistoryPlace* place) {
  return StepAcross(&history->redo, &history->undo, history, doc, place);
}

void ClearHistory(QuizHistory* history) { *history = QuizHistory{}; }

/*
 * Works out, without touching any window, how hiding solved questions moves, shows and hides the
 * page's controls. WantedStates turns the solved flags into per-question states. PlacementsOf
 * turns any set of states into offsets from each control's built place. PlanRelayout diffs the
 * placements of the recorded states against the wanted ones, then stores the wanted states and the
 * new content height. The recorded `question_state` is the only memory between calls, so it must
 * match where the controls stand now.
 */
#include "page/relayout.h"

#include <algorithm>

#include "resources/page_ids.h"

namespace {

constexpr int kRowLength = 3;  // questions per row of the picture layout

constexpr int kNoteSpace = 65;
constexpr int kHintSpace = 20;

int QuestionCount(const QuizContent& content) {
  // Clamping keeps every loop over questions inside the kMaxQuestions + 1 state slots, whatever
  // the count says.
  return std::clamp(content.question_count, 0, kMaxQuestions);
}

// Row r (from 0) holds questions 3r + 1 to 3r + 3.
int RowOf(int n) { return (n - 1) / kRowLength; }
int RowHeight(const QuizContent& content, int row) {
  // A row index outside row_heights counts as height 0, so it moves nothing.
  return row >= 0 && row < kRowCount ? content.row_heights[row] : 0;
}

bool IsSolved(const QuizContent& content, int n) {
  const QuestionNode* node = LookUpQuestion(&content, n);
  return node != nullptr && node->solved == 1;
}

// A row is collapsed when its third question says so; a last row of fewer
// than three questions never ends, so it never collapses.
bool RowCollapsed(int row, int count, const int* states) {
  const int last = (row + 1) * kRowLength;
  return last <= count && states[last] == kQuestionEndsCollapsedRow;
}

// The room every collapsed row gives back.
int CollapsedSpace(const QuizContent& content, const int* states) {
  const int count = QuestionCount(content);
  const int notes = CollapsedNoteSpace(content.note_kind);
  int space = 0;
  for (int row = 0; row * kRowLength < count; ++row) {
    if (RowCollapsed(row, count, states)) space += RowHeight(content, row) + notes;
  }
  return space;
}

// The states `hide_solved` and the solved flags ask for.
std::vector<int> WantedStates(const QuizContent& content, bool hide_solved) {
  const int count = QuestionCount(content);
  // Slot 0 and every slot past the count stay shown. The vector has the length PlanRelayout copies
  // into question_state.
  std::vector<int> states(kMaxQuestions + 1, kQuestionShown);
  for (int n = 1; n <= count; ++n) {
    if (hide_solved && IsSolved(content, n)) states[n] = kQuestionHidden;
  }
  // Only whole rows are tested. The third question's state 1 becomes 2, which is the mark
  // RowCollapsed reads.
  for (int last = kRowLength; last <= count; last += kRowLength) {
    if (states[last - 2] != kQuestionShown && states[last - 1] != kQuestionShown &&
        states[last] != kQuestionShown) {
      states[last] = kQuestionEndsCollapsedRow;
    }
  }
  return states;
}

ControlVisibility VisibilityChange(bool was_hidden, bool hidden, ControlVisibility show) {
  if (was_hidden == hidden) return ControlVisibility::kKeep;
  return hidden ? ControlVisibility::kHide : show;
}

void Add(std::vector<ControlChange>* changes, ControlChange change) {
  if (change.dy != 0 || change.visibility != ControlVisibility::kKeep) changes->push_back(change);
}

}  // namespace

int CollapsedNoteSpace(int note_kind) {
  if (note_kind == kNoteWordCount) return kHintSpace;
  return note_kind > kNoteAnswerPicture ? kNoteSpace : 0;
}

std::vector<QuestionPlacement> PlacementsOf(const QuizContent& content, const int* states) {
  const int count = QuestionCount(content);
  const int notes = CollapsedNoteSpace(content.note_kind);
  std::vector<QuestionPlacement> placements;
  placements.reserve(count);
  int above = 0;  // room given back by the collapsed rows above the current one
  for (int n = 1; n <= count; ++n) {
    const int row = RowOf(n);
    // Entering a new row (questions 4, 7, ...) adds the room of the row above if that row
    // collapsed, so a collapse moves the later rows, not its own.
    if (n > 1 && (n - 1) % kRowLength == 0 && RowCollapsed(row - 1, count, states)) {
      above += RowHeight(content, row - 1) + notes;
    }
    const bool hidden = states[n] != kQuestionShown;
    // Example, with rows of height 300, note space 65 and row 0 collapsed: a shown question 4 gets
    // -365 for frame and answers. A hidden one gets its answers at -665, in its picture's place.
    placements.push_back(
        QuestionPlacement{hidden, -above, -above - (hidden ? RowHeight(content, row) : 0)});
  }
  return placements;
}

std::vector<ControlChange> PlanRelayout(QuizContent* content, bool hide_solved) {
  const int count = QuestionCount(*content);
  const std::vector<int> wanted = WantedStates(*content, hide_solved);
  const std::vector<QuestionPlacement> from = PlacementsOf(*content, content->question_state);
  const std::vector<QuestionPlacement> to = PlacementsOf(*content, wanted.data());
  // Any value other than 2 is treated as one box per question.
  const int apq = content->answers_per_question == 2 ? 2 : 1;

  std::vector<ControlChange> changes;
  for (int n = 1; n <= count; ++n) {
    const QuestionPlacement& a = from[n - 1];
    const QuestionPlacement& b = to[n - 1];
    // Each move is a difference of two placements, so a control already in place gets dy 0. Unless
    // its visibility changes, Add drops it.
    const int frame_dy = b.frame_dy - a.frame_dy;
    const int answers_dy = b.answers_dy - a.answers_dy;
    Add(&changes, {PictureId(n), n, frame_dy,
                   VisibilityChange(a.hidden, b.hidden, ControlVisibility::kShow)});
    Add(&changes, {NoteId(n), n, frame_dy,
                   VisibilityChange(a.hidden, b.hidden, ControlVisibility::kShowIfDue)});
    for (int k = 1; k <= apq; ++k) {
      const int box = BoxNumber(n, k, apq);
      Add(&changes, {AnswerBoxId(box), n, answers_dy, ControlVisibility::kKeep});
      Add(&changes, {VerdictId(box), n, answers_dy, ControlVisibility::kKeep});
    }
    Add(&changes, {NumberId(n), n, answers_dy, ControlVisibility::kKeep});
    // The row labels name the boxes of the row's first question: they go
    // where those go.
    if (apq == 2 && (n - 1) % kRowLength == 0) {
      for (int label = 1; label <= 2; ++label) {
        Add(&changes, {kRowLabelId, n, answers_dy, ControlVisibility::kKeep, label});
      }
    }
  }
  // This must run before the copy below, while question_state still holds the old states. Example:
  // a row of height 300 that newly collapses with 65 of notes makes the content 365 shorter.
  content->content_height +=
      CollapsedSpace(*content, content->question_state) - CollapsedSpace(*content, wanted.data());
  // The copy writes kMaxQuestions + 1 values, so question_state must hold that many.
  std::copy(wanted.begin(), wanted.end(), content->question_state);
  return changes;
}

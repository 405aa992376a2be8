#include "page/relayout.h"

#include <algorithm>

#include "resources/page_ids.h"

namespace {

constexpr int kRowLength = 3;  // questions per row of the picture layout

constexpr int kShown = 0;
constexpr int kHidden = 1;
constexpr int kRowCollapsed = 2;  // on the third question of the row

constexpr int kNoteSpace = 65;
constexpr int kHintSpace = 20;

int QuestionCount(const QuizContent& content) {
  return std::clamp(content.question_count, 0, kMaxQuestions);
}

// Row r holds questions 3r + 1 to 3r + 3.
int RowHeight(const QuizContent& content, int n) { return content.row_heights[(n - 1) / kRowLength]; }

bool IsSolved(const QuizContent& content, int n) {
  const QuestionNode* node = LookUpQuestion(&content, n);
  return node != nullptr && node->solved == 1;
}

void MoveLaterQuestions(int n, int count, RelayoutStepKind kind, int dy,
                        std::vector<RelayoutStep>* steps) {
  for (int m = n + 1; m <= count; ++m) steps->push_back(RelayoutStep{m, kind, dy});
}

// Hiding: each solved question still shown is hidden; a row whose three
// questions are hidden (a collapsed row's third question is in state 2 and
// is not counted) is collapsed. A last row of fewer than three questions
// never ends, so it never collapses.
void Collapse(QuizContent* content, std::vector<RelayoutStep>* steps) {
  const int count = QuestionCount(*content);
  const int notes = CollapsedNoteSpace(content->note_kind);
  int hidden = 0;
  for (int n = 1; n <= count; ++n) {
    const int H = RowHeight(*content, n);
    int& state = content->question_state[n];
    if (state == kHidden) ++hidden;
    if (state == kShown && IsSolved(*content, n)) {
      steps->push_back(RelayoutStep{n, RelayoutStepKind::kHide, -H});
      ++hidden;
      state = kHidden;
    }
    if (n % kRowLength == 0) {
      if (hidden == kRowLength) {
        MoveLaterQuestions(n, count, RelayoutStepKind::kMoveUp, -(H + notes), steps);
        content->content_height -= H + notes;
        state = kRowCollapsed;
      }
      hidden = 0;
    }
  }
}

// Showing: every step of the hiding is undone, row by row.
void Restore(QuizContent* content, std::vector<RelayoutStep>* steps) {
  const int count = QuestionCount(*content);
  const int notes = CollapsedNoteSpace(content->note_kind);
  for (int n = 1; n <= count; ++n) {
    const int H = RowHeight(*content, n);
    int& state = content->question_state[n];
    if (state == kHidden) {
      steps->push_back(RelayoutStep{n, RelayoutStepKind::kShow, H});
    } else if (state == kRowCollapsed) {
      steps->push_back(RelayoutStep{n, RelayoutStepKind::kShowRowEnd, H});
      content->content_height += H + notes;
      MoveLaterQuestions(n, count, RelayoutStepKind::kMoveDown, H + notes, steps);
    }
    state = kShown;
  }
}

}  // namespace

int CollapsedNoteSpace(int note_kind) {
  if (note_kind == kNoteWordCount) return kHintSpace;
  return note_kind > kNoteAnswerPicture ? kNoteSpace : 0;
}

std::vector<RelayoutStep> PlanRelayout(QuizContent* content, bool hide_solved) {
  std::vector<RelayoutStep> steps;
  if (hide_solved) {
    Collapse(content, &steps);
  } else {
    Restore(content, &steps);
  }
  return steps;
}

std::vector<ControlChange> ControlChangesOf(const RelayoutStep& step, int answers_per_question) {
  const int n = step.question;
  const int dy = step.dy;
  std::vector<ControlChange> changes;
  switch (step.kind) {
    case RelayoutStepKind::kHide:
      changes.push_back({PictureId(n), 0, ControlVisibility::kHide});
      changes.push_back({NoteId(n), 0, ControlVisibility::kHide});
      break;
    case RelayoutStepKind::kShow:
    case RelayoutStepKind::kShowRowEnd:
      changes.push_back({PictureId(n), 0, ControlVisibility::kShow});
      changes.push_back({NoteId(n), 0, ControlVisibility::kShowIfDue});
      break;
    case RelayoutStepKind::kMoveUp:
    case RelayoutStepKind::kMoveDown:
      changes.push_back({PictureId(n), dy, ControlVisibility::kKeep});
      changes.push_back({NoteId(n), dy, ControlVisibility::kKeep});
      break;
  }
  const int apq = answers_per_question == 2 ? 2 : 1;
  for (int k = 1; k <= apq; ++k) {
    const int box = BoxNumber(n, k, apq);
    changes.push_back({AnswerBoxId(box), dy, ControlVisibility::kKeep});
    changes.push_back({VerdictId(box), dy, ControlVisibility::kKeep});
  }
  changes.push_back({NumberId(n), dy, ControlVisibility::kKeep});
  return changes;
}

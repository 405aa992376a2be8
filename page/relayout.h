#ifndef VELBO_PAGE_RELAYOUT_H
#define VELBO_PAGE_RELAYOUT_H

// Hiding solved questions in the picture layout, as bookkeeping apart from
// the windows: which question changes state, which of its controls are shown,
// hidden or moved by how much, and how tall the content becomes. The page
// applies the result to its controls (page_scroll.h).
//
// A solved question, while the header's "Cacher" box is ticked, loses its
// picture frame and note, and its answer controls move up by the row height
// H into the place of the picture. Once the three questions of a row are all
// hidden, the row is collapsed: every later question moves up by H, plus the
// space of the notes when the rows carry notes, and the content gets shorter
// by as much. Clearing the box undoes every step, so each control returns to
// the place it was built at.
//
// The state of each question lives in the content's `question_state`, the
// row heights in its `row_heights` (both filled by the page's construction):
//   0  shown as built;
//   1  hidden because solved;
//   2  hidden, and the third of a collapsed row.

#include <vector>

#include "package/quiz_content.h"

enum class RelayoutStepKind {
  kHide = 1,          // hide a solved question: d = -H
  kMoveUp = 2,        // move a question of a lower row up: d = -(H + notes)
  kShow = 3,          // show a question again: d = +H
  kShowRowEnd = 4,    // show the last question of a collapsed row again: d = +H
  kMoveDown = 5,      // move a question of a lower row back down: d = +(H + notes)
};

// What happens to one question; `dy` moves its controls vertically.
struct RelayoutStep {
  int question;
  RelayoutStepKind kind;
  int dy;
  bool operator==(const RelayoutStep& other) const {
    return question == other.question && kind == other.kind && dy == other.dy;
  }
};

// Pixels a collapsing row gives back beyond its picture height. The notes
// under a row take 65 pixels beyond the 20 of the answer area's own margin
// (note kinds 2 to 4); the word-count hint is one line, 20 pixels (kind 5),
// so a collapsed row there ends where it ends without notes.
int CollapsedNoteSpace(int note_kind);

// Walks the questions of `content` and returns the steps that bring every
// control to where it belongs: with `hide_solved`, every question whose
// `solved` flag is set is hidden and each row of three hidden questions is
// collapsed (once); without it, everything hidden is shown again and every
// collapsed row expanded. Updates `question_state` and `content_height` of
// `content` to match the steps.
std::vector<RelayoutStep> PlanRelayout(QuizContent* content, bool hide_solved);

// The controls of one question that a step touches.
enum class ControlVisibility {
  kKeep,
  kHide,
  kShow,
  kShowIfDue,  // a note: shown again only if the grading has it shown
};
struct ControlChange {
  int id;
  int dy;
  ControlVisibility visibility;
  bool operator==(const ControlChange& other) const {
    return id == other.id && dy == other.dy && visibility == other.visibility;
  }
};

// The changes of `step` for a page with `answers_per_question` boxes per
// question: the picture frame and the note are hidden, shown or moved; the
// answer boxes with their verdict fields, and the question number, are moved
// by dy. Controls a layout lacks (notes) are in the list all the same; the
// page skips what it does not find.
std::vector<ControlChange> ControlChangesOf(const RelayoutStep& step, int answers_per_question);

#endif

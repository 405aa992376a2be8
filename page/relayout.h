#ifndef VELBO_PAGE_RELAYOUT_H
#define VELBO_PAGE_RELAYOUT_H

// Hiding solved questions in the picture layout, as bookkeeping apart from
// the windows: which controls of the page are shown, hidden or moved by how
// much, and how tall the content becomes. The page applies the result to its
// controls (page_scroll.h).
//
// While the header's "Cacher" box is ticked, a solved question (every one of
// its boxes right) loses its picture frame and note, and its answer controls
// move up by the row height H into the place of the picture. Once the three
// questions of a row are all hidden, the row is collapsed: every later row
// moves up by H, plus the space of the notes when the rows carry notes, and
// the content gets shorter by as much. A question that is no longer solved
// comes back, and its row with it. Clearing the box shows everything again,
// so each control returns to the place it was built at.
//
// The state of each question lives in the content's `question_state`, the
// row heights in its `row_heights` (both filled by the page's construction):
//   0  shown as built;
//   1  hidden because solved;
//   2  hidden, and the third of a collapsed row.
// From these states alone follows where every control stands, so a relayout
// is the difference between the states recorded and the states wanted: each
// control moves once, straight to its place.

#include <vector>

#include "package/quiz_content.h"

constexpr int kQuestionShown = 0;
constexpr int kQuestionHidden = 1;
constexpr int kQuestionEndsCollapsedRow = 2;

// Pixels a collapsing row gives back beyond its picture height. The notes
// under a row take 65 pixels beyond the 20 of the answer area's own margin
// (note kinds 2 to 4); the word-count hint is one line, 20 pixels (kind 5),
// so a collapsed row there ends where it ends without notes.
int CollapsedNoteSpace(int note_kind);

// What a change does to whether a control shows.
enum class ControlVisibility {
  kKeep,
  kHide,
  kShow,
  kShowIfDue,  // a note: shown again only if the grading has it shown
};

// One control of the page to move by `dy` and show or hide. The two row
// labels of a grid with two answers per question share one id: `label` (1 or
// 2) tells them apart, `question` being the first question of their row.
struct ControlChange {
  int id;
  int question;
  int dy;
  ControlVisibility visibility;
  int label = 0;
  bool operator==(const ControlChange& o) const {
    return id == o.id && question == o.question && dy == o.dy && visibility == o.visibility &&
           label == o.label;
  }
};

// The changes that bring every control from where the recorded states put
// it to where it belongs: with `hide_solved`, every question whose `solved`
// flag is set is hidden and each row of three hidden questions collapsed;
// without it, everything is shown as built. Records the new states in
// `question_state` and the new height in `content_height`. Each control
// appears at most once; controls a layout lacks (notes) are in the list all
// the same, and the page skips what it does not find.
std::vector<ControlChange> PlanRelayout(QuizContent* content, bool hide_solved);

// Where the states put one question's controls, from their built places.
struct QuestionPlacement {
  bool hidden;     // frame and note hidden
  int frame_dy;    // picture frame and note
  int answers_dy;  // answer boxes, verdict fields, the number and the row labels
};

// The placement of questions 1 to `question_count` for `states` (indexed by
// question number, [0] unused).
std::vector<QuestionPlacement> PlacementsOf(const QuizContent& content, const int* states);

#endif

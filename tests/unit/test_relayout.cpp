// Hiding solved questions in the picture layout: which questions change
// state, which controls move by how much, and the content height. The page is
// simulated from its construction plan: every control at its built place,
// the changes applied to it as the player's page applies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "package/quiz_content.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"
#include "page/page_layout.h"
#include "page/relayout.h"

namespace {

// A picture quiz of `count` questions; row r's pictures are `heights[r]` high.
struct PictureQuiz {
  QuizContent c;
  PagePlan plan;

  PictureQuiz(int count, std::vector<int> heights, int note_kind = kNoteNone, int apq = 1) {
    InitQuizContent(&c);
    c.layout = kLayoutPictures;
    c.note_kind = note_kind;
    c.answers_per_question = apq;
    c.question_count = 0;
    for (int n = 1; n <= count; ++n) {
      EXPECT_TRUE(AppendQuestion(&c, "Reponse", apq == 2 ? "Autre" : "", ""));
      ++c.question_count;
    }
    plan = PlanQuestionPage(c, [&heights](int id) {
      const int row = (id - kQuestionResourceBaseId - 1) / 3;
      return row < static_cast<int>(heights.size()) ? PictureSize{260, heights[row]}
                                                     : kMissingPictureSize;
    });
    // As the page's construction leaves the model.
    for (int r = 0; r < kRowCount; ++r) c.row_heights[r] = plan.row_heights[r];
    c.content_width = plan.content_width;
    c.content_height = plan.content_height;
  }
  ~PictureQuiz() { FreeQuestions(&c); }

  void Solve(int n) { LookUpQuestion(&c, n)->solved = 1; }
  void Unsolve(int n) { LookUpQuestion(&c, n)->solved = 0; }
  std::vector<int> States() const {
    return std::vector<int>(c.question_state + 1, c.question_state + 1 + c.question_count);
  }
};

// The page's controls: where each is and whether it shows; for a note,
// whether the grading has it shown (nothing is answered here, so a note is
// wanted as it was built: the word-count hint is, the other notes are not).
struct Control {
  int y;
  bool shown;
  bool wanted = false;
  bool operator==(const Control& o) const { return y == o.y && shown == o.shown; }
};
void PrintTo(const Control& c, std::ostream* out) {
  *out << "y " << c.y << (c.shown ? " shown" : " hidden");
}

// A control by its id; the row labels, which share one, by their row's first
// question and their number too.
struct Key {
  int id;
  int question = 0;
  int label = 0;
  bool operator<(const Key& o) const {
    return std::tie(id, question, label) < std::tie(o.id, o.question, o.label);
  }
  bool operator==(const Key& o) const {
    return std::tie(id, question, label) == std::tie(o.id, o.question, o.label);
  }
};
void PrintTo(const Key& k, std::ostream* out) {
  *out << k.id;
  if (k.label != 0) *out << " (label " << k.label << " of " << k.question << ")";
}
using Page = std::map<Key, Control>;

Page BuiltPage(const PagePlan& plan) {
  Page page;
  int label = 0;
  for (const PlannedControl& c : plan.controls) {
    Key key{c.id};
    if (c.kind == PageControl::kRowLabel) key = Key{c.id, c.question, label++ % 2 + 1};
    page[key] = Control{c.y, !c.hidden, !c.hidden};
  }
  return page;
}

Key KeyOf(const ControlChange& change) {
  return change.label == 0 ? Key{change.id} : Key{change.id, change.question, change.label};
}

// Applies changes as the player does; no control may change twice.
void Apply(Page* page, const std::vector<ControlChange>& changes) {
  std::set<Key> changed;
  for (const ControlChange& change : changes) {
    EXPECT_TRUE(changed.insert(KeyOf(change)).second)
        << ::testing::PrintToString(KeyOf(change)) << " changes twice";
    auto found = page->find(KeyOf(change));
    if (found == page->end()) continue;  // not in this layout
    Control& control = found->second;
    switch (change.visibility) {
      case ControlVisibility::kKeep:
        break;
      case ControlVisibility::kHide:
        control.shown = false;
        break;
      case ControlVisibility::kShow:
        control.shown = true;
        break;
      case ControlVisibility::kShowIfDue:
        control.shown = control.wanted;
        break;
    }
    control.y += change.dy;
  }
}

Control At(const Page& page, int id) { return page.at(Key{id}); }

// Rows 260, 130 and 200 high; the last row holds one question. Solving
// questions one at a time while the box is ticked hides each at once; the
// third of a row collapses it, once.
TEST(Relayout, ARowOfThreeSolvedCollapsesOnceAndNeverTwice) {
  PictureQuiz quiz(7, {260, 130, 200});
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  const int built_height = quiz.c.content_height;

  quiz.Solve(4);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(At(page, AnswerBoxId(4)).y, At(built, AnswerBoxId(4)).y - 130);
  quiz.Solve(5);
  const std::vector<ControlChange> fifth = PlanRelayout(&quiz.c, true);
  for (const ControlChange& change : fifth) EXPECT_EQ(change.question, 5) << "4 is not hidden twice";
  Apply(&page, fifth);

  quiz.Solve(6);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));
  EXPECT_EQ(quiz.c.content_height, built_height - 130);
  EXPECT_EQ(At(page, PictureId(7)).y, At(built, PictureId(7)).y - 130);

  // Nothing newly solved: nothing moves, the row stays collapsed once.
  EXPECT_TRUE(PlanRelayout(&quiz.c, true).empty());
  EXPECT_EQ(quiz.c.content_height, built_height - 130);
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));

  // Solving a question of the first row hides it alone.
  quiz.Solve(2);
  const std::vector<ControlChange> second = PlanRelayout(&quiz.c, true);
  for (const ControlChange& change : second) EXPECT_EQ(change.question, 2);
  EXPECT_EQ(second.size(), 5u) << "frame, note, box, verdict, number";
}

// Everything a relayout does shows on the simulated controls: the hidden
// question's frame is gone and its answer controls sit where the picture
// was; the rows below moved up by the row height.
TEST(Relayout, HidingMovesTheAnswerControlsIntoThePictureAndTheRowsBelowUp) {
  PictureQuiz quiz(7, {260, 130, 200});
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  for (int n = 4; n <= 6; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true));

  for (int n = 4; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(At(page, PictureId(n)).shown);
    EXPECT_EQ(At(page, PictureId(n)).y, At(built, PictureId(n)).y) << "a hidden frame stays put";
    for (int id : {AnswerBoxId(n), VerdictId(n), NumberId(n)}) {
      EXPECT_EQ(At(page, id).y, At(built, id).y - 130) << id;
    }
  }
  for (int id : {PictureId(7), AnswerBoxId(7), VerdictId(7), NumberId(7)}) {
    EXPECT_EQ(At(page, id), (Control{At(built, id).y - 130, true})) << id;
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(At(page, AnswerBoxId(n)), At(built, AnswerBoxId(n)));
}

// Five questions: the second row holds two and never ends, so it never
// collapses, whatever is solved.
TEST(Relayout, ALastRowOfFewerThanThreeNeverCollapses) {
  PictureQuiz quiz(5, {260, 130});
  const int built_height = quiz.c.content_height;
  quiz.Solve(4);
  quiz.Solve(5);
  PlanRelayout(&quiz.c, true);
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(quiz.c.content_height, built_height);
}

// Ticking once everything is solved collapses every full row at once; each
// control moves once, straight to its place. Clearing the box brings every
// control back to its built place and visibility, every state back to 0 and
// the content height back to its built value.
TEST(Relayout, RestoreReturnsEveryControlStateAndTheContentHeight) {
  for (int note_kind : {kNoteNone, kNoteText, kNoteWordCount}) {
    SCOPED_TRACE(note_kind);
    PictureQuiz quiz(8, {260, 130, 200}, note_kind);
    Page page = BuiltPage(quiz.plan);
    const Page built = page;
    const int built_height = quiz.c.content_height;
    const int notes = CollapsedNoteSpace(note_kind);

    for (int n = 1; n <= 8; ++n) quiz.Solve(n);
    Apply(&page, PlanRelayout(&quiz.c, true));
    EXPECT_EQ(quiz.States(), (std::vector<int>{1, 1, 2, 1, 1, 2, 1, 1}));
    EXPECT_EQ(quiz.c.content_height, built_height - (260 + notes) - (130 + notes));
    EXPECT_EQ(At(page, AnswerBoxId(7)).y,
              At(built, AnswerBoxId(7)).y - 200 - (260 + notes) - (130 + notes));

    Apply(&page, PlanRelayout(&quiz.c, false));
    EXPECT_EQ(page, built);
    EXPECT_EQ(quiz.States(), std::vector<int>(8, 0));
    EXPECT_EQ(quiz.c.content_height, built_height);
    EXPECT_TRUE(PlanRelayout(&quiz.c, false).empty()) << "nothing left to restore";
  }
}

// Hiding and showing again in several turns, with questions solved in
// between, still ends with the page as built.
TEST(Relayout, TicksAndClearsInTurnsEndAsBuilt) {
  PictureQuiz quiz(9, {100, 260, 130}, kNoteTextAndPicture);
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  const int built_height = quiz.c.content_height;
  const int solve_order[] = {5, 1, 4, 2, 6, 3, 9, 7, 8};
  for (int i = 0; i < 9; ++i) {
    quiz.Solve(solve_order[i]);
    Apply(&page, PlanRelayout(&quiz.c, true));
    if (i % 3 == 2) {
      Apply(&page, PlanRelayout(&quiz.c, false));
      EXPECT_EQ(page, built) << "after " << i + 1 << " solved";
      EXPECT_EQ(quiz.c.content_height, built_height);
    }
  }
}

// While the box is ticked, a question that is no longer solved comes back,
// and the row it had collapsed opens again: the page is as if it had never
// been hidden.
TEST(Relayout, AQuestionNoLongerSolvedComesBackWithItsRow) {
  PictureQuiz quiz(6, {260, 130}, kNoteText);
  Page page = BuiltPage(quiz.plan);
  const int built_height = quiz.c.content_height;
  for (int n = 1; n <= 3; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true));
  ASSERT_EQ(quiz.c.content_height, built_height - 260 - 65);

  quiz.Unsolve(2);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(quiz.States(), (std::vector<int>{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(quiz.c.content_height, built_height);

  // The same page as one where 2 was never solved.
  PictureQuiz other(6, {260, 130}, kNoteText);
  Page expected = BuiltPage(other.plan);
  other.Solve(1);
  other.Solve(3);
  Apply(&expected, PlanRelayout(&other.c, true));
  EXPECT_EQ(page, expected);
  EXPECT_TRUE(At(page, PictureId(2)).shown);
}

// A collapsed row gives back its picture height, and the room of its notes:
// 65 pixels under note kinds 2 to 4, the hint's line under kind 5, nothing
// without notes. The answers of the collapsed row never reach into the row
// below.
TEST(Relayout, CollapsedRowsGiveBackTheRoomOfTheirNotes) {
  const struct {
    int note_kind;
    int extra;
  } cases[] = {{kNoteNone, 0},   {kNoteAnswerPicture, 0}, {kNoteText, 65},
               {kNoteTextAndPicture, 65}, {kNoteAllAtEnd, 65},    {kNoteWordCount, 20}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.note_kind);
    EXPECT_EQ(CollapsedNoteSpace(test.note_kind), test.extra);
    PictureQuiz quiz(4, {260, 130}, test.note_kind);
    Page page = BuiltPage(quiz.plan);
    const Page built = page;
    const int built_height = quiz.c.content_height;
    for (int n = 1; n <= 3; ++n) quiz.Solve(n);
    Apply(&page, PlanRelayout(&quiz.c, true));
    EXPECT_EQ(At(page, PictureId(4)).y, At(built, PictureId(4)).y - 260 - test.extra);
    EXPECT_EQ(quiz.c.content_height, built_height - 260 - test.extra);

    int lowest_of_row = 0;
    for (int n = 1; n <= 3; ++n) {
      lowest_of_row = std::max(lowest_of_row, At(page, VerdictId(n)).y + 20);
      if (page.count(Key{NoteId(n)}) != 0) {
        EXPECT_FALSE(At(page, NoteId(n)).shown);
      }
    }
    EXPECT_LT(lowest_of_row, At(page, PictureId(4)).y) << "the next row starts below the answers";
  }
}

// Two answers per question: both boxes of a hidden question move with it,
// the row labels go with the boxes of their row's first question, and the
// page comes back as built.
TEST(Relayout, TwoAnswersPerQuestionAndTheRowLabels) {
  PictureQuiz quiz(6, {260, 130}, kNoteNone, 2);
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  const Key label_1{kRowLabelId, 1, 1}, label_2{kRowLabelId, 1, 2};
  const Key label_4{kRowLabelId, 4, 1};
  ASSERT_EQ(page.count(label_1) + page.count(label_2) + page.count(label_4), 3u);

  quiz.Solve(1);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(page.at(label_1).y, built.at(label_1).y - 260) << "with the boxes they name";
  EXPECT_EQ(page.at(label_2).y, built.at(label_2).y - 260);
  EXPECT_EQ(page.at(label_4), built.at(label_4));

  for (int n = 2; n <= 3; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(At(page, AnswerBoxId(2)).y, At(built, AnswerBoxId(2)).y - 260);
  EXPECT_EQ(At(page, AnswerBoxId(12)).y, At(built, AnswerBoxId(12)).y - 260);
  EXPECT_EQ(page.at(label_4).y, built.at(label_4).y - 260) << "with their row";
  EXPECT_TRUE(page.at(label_4).shown);
  Apply(&page, PlanRelayout(&quiz.c, false));
  EXPECT_EQ(page, built);
}

TEST(Relayout, NothingSolvedOrNoQuestions) {
  PictureQuiz quiz(6, {260, 130});
  EXPECT_TRUE(PlanRelayout(&quiz.c, true).empty());
  EXPECT_TRUE(PlanRelayout(&quiz.c, false).empty());

  PictureQuiz empty(0, {});
  const int height = empty.c.content_height;
  EXPECT_TRUE(PlanRelayout(&empty.c, true).empty());
  EXPECT_EQ(empty.c.content_height, height);
}

// The largest quiz: 96 questions in 32 rows, all solved, collapse and come
// back; the row index stays within row_heights.
TEST(Relayout, LargestQuiz) {
  std::vector<int> heights(kRowCount);
  for (int r = 0; r < kRowCount; ++r) heights[r] = 50 + r * 5;
  PictureQuiz quiz(kMaxQuestions, heights, kNoteText);
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  const int built_height = quiz.c.content_height;
  for (int n = 1; n <= kMaxQuestions; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true));
  EXPECT_EQ(quiz.c.question_state[kMaxQuestions], 2);
  int given_back = 0;
  for (int h : heights) given_back += h + 65;
  EXPECT_EQ(quiz.c.content_height, built_height - given_back);
  Apply(&page, PlanRelayout(&quiz.c, false));
  EXPECT_EQ(page, built);
  EXPECT_EQ(quiz.c.content_height, built_height);
}

}  // namespace

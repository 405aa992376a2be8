// Hiding solved questions in the picture layout: which questions change
// state, which controls move by how much, and the content height. The page is
// simulated from its construction plan: every control at its built place,
// the steps applied to it as the player's page applies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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
  std::vector<int> States() const {
    return std::vector<int>(c.question_state + 1, c.question_state + 1 + c.question_count);
  }
};

// The page's controls by id: where each is and whether it shows; for a note,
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
using Page = std::map<int, Control>;

Page BuiltPage(const PagePlan& plan) {
  Page page;
  for (const PlannedControl& c : plan.controls) page[c.id] = Control{c.y, !c.hidden, !c.hidden};
  return page;
}

// Applies steps as the player does.
void Apply(Page* page, const std::vector<RelayoutStep>& steps, int apq) {
  for (const RelayoutStep& step : steps) {
    for (const ControlChange& change : ControlChangesOf(step, apq)) {
      auto found = page->find(change.id);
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
}

std::vector<int> QuestionsOf(const std::vector<RelayoutStep>& steps, RelayoutStepKind kind) {
  std::vector<int> questions;
  for (const RelayoutStep& step : steps) {
    if (step.kind == kind) questions.push_back(step.question);
  }
  return questions;
}

constexpr auto kHide = RelayoutStepKind::kHide;
constexpr auto kMoveUp = RelayoutStepKind::kMoveUp;

// Rows 260, 130 and 200 high; the last row holds one question.
TEST(Relayout, ARowOfThreeSolvedCollapsesOnceAndNeverTwice) {
  PictureQuiz quiz(7, {260, 130, 200});
  const int built_height = quiz.c.content_height;

  // Solving questions one at a time while the box is ticked.
  quiz.Solve(4);
  std::vector<RelayoutStep> steps = PlanRelayout(&quiz.c, true);
  EXPECT_EQ(steps, (std::vector<RelayoutStep>{{4, kHide, -130}}));
  quiz.Solve(5);
  steps = PlanRelayout(&quiz.c, true);
  EXPECT_EQ(steps, (std::vector<RelayoutStep>{{5, kHide, -130}})) << "4 is not hidden twice";

  quiz.Solve(6);
  steps = PlanRelayout(&quiz.c, true);
  EXPECT_EQ(steps, (std::vector<RelayoutStep>{{6, kHide, -130}, {7, kMoveUp, -130}}));
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));
  EXPECT_EQ(quiz.c.content_height, built_height - 130);

  // Nothing newly solved: nothing moves, the row stays collapsed once.
  EXPECT_TRUE(PlanRelayout(&quiz.c, true).empty());
  EXPECT_EQ(quiz.c.content_height, built_height - 130);
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1, 2, 0}));

  // Solving a question of the first row hides it alone.
  quiz.Solve(2);
  EXPECT_EQ(PlanRelayout(&quiz.c, true), (std::vector<RelayoutStep>{{2, kHide, -260}}));
}

// Everything the walk did to the page shows on the simulated controls: the
// hidden question's frame is gone and its answer controls sit where the
// picture was; the rows below moved up by the row height.
TEST(Relayout, HidingMovesTheAnswerControlsIntoThePictureAndTheRowsBelowUp) {
  PictureQuiz quiz(7, {260, 130, 200});
  Page page = BuiltPage(quiz.plan);
  const Page built = page;
  for (int n = 4; n <= 6; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true), 1);

  for (int n = 4; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(page[PictureId(n)].shown);
    EXPECT_EQ(page[PictureId(n)].y, built.at(PictureId(n)).y) << "a hidden frame stays put";
    for (int id : {AnswerBoxId(n), VerdictId(n), NumberId(n)}) {
      EXPECT_EQ(page[id].y, built.at(id).y - 130) << id;
    }
  }
  for (int id : {PictureId(7), AnswerBoxId(7), VerdictId(7), NumberId(7)}) {
    EXPECT_EQ(page[id], (Control{built.at(id).y - 130, true})) << id;
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(page[AnswerBoxId(n)], built.at(AnswerBoxId(n)));
}

// Five questions: the second row holds two and never ends, so it never
// collapses, whatever is solved.
TEST(Relayout, ALastRowOfFewerThanThreeNeverCollapses) {
  PictureQuiz quiz(5, {260, 130});
  const int built_height = quiz.c.content_height;
  quiz.Solve(4);
  quiz.Solve(5);
  std::vector<RelayoutStep> steps = PlanRelayout(&quiz.c, true);
  EXPECT_EQ(steps, (std::vector<RelayoutStep>{{4, kHide, -130}, {5, kHide, -130}}));
  EXPECT_EQ(quiz.States(), (std::vector<int>{0, 0, 0, 1, 1}));
  EXPECT_EQ(quiz.c.content_height, built_height);
}

// Ticking once everything is solved collapses every full row in one walk;
// each later row moves up once per collapsed row above it. Clearing the box
// brings every control back to its built place and visibility, every state
// back to 0 and the content height back to its built value.
TEST(Relayout, RestoreReturnsEveryControlStateAndTheContentHeight) {
  for (int note_kind : {kNoteNone, kNoteText, kNoteWordCount}) {
    SCOPED_TRACE(note_kind);
    PictureQuiz quiz(8, {260, 130, 200}, note_kind);
    Page page = BuiltPage(quiz.plan);
    const Page built = page;
    const int built_height = quiz.c.content_height;
    const int notes = CollapsedNoteSpace(note_kind);

    for (int n = 1; n <= 8; ++n) quiz.Solve(n);
    std::vector<RelayoutStep> steps = PlanRelayout(&quiz.c, true);
    EXPECT_EQ(QuestionsOf(steps, kHide), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(QuestionsOf(steps, kMoveUp), (std::vector<int>{4, 5, 6, 7, 8, 7, 8}));
    EXPECT_EQ(quiz.States(), (std::vector<int>{1, 1, 2, 1, 1, 2, 1, 1}));
    EXPECT_EQ(quiz.c.content_height, built_height - (260 + notes) - (130 + notes));
    Apply(&page, steps, 1);
    EXPECT_EQ(page[AnswerBoxId(7)].y, built.at(AnswerBoxId(7)).y - 200 - (260 + notes) - (130 + notes));

    Apply(&page, PlanRelayout(&quiz.c, false), 1);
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
    Apply(&page, PlanRelayout(&quiz.c, true), 1);
    if (i % 3 == 2) {
      Apply(&page, PlanRelayout(&quiz.c, false), 1);
      EXPECT_EQ(page, built) << "after " << i + 1 << " solved";
      EXPECT_EQ(quiz.c.content_height, built_height);
    }
  }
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
    const int built_height = quiz.c.content_height;
    for (int n = 1; n <= 3; ++n) quiz.Solve(n);
    std::vector<RelayoutStep> steps = PlanRelayout(&quiz.c, true);
    EXPECT_EQ(steps.back(), (RelayoutStep{4, kMoveUp, -(260 + test.extra)}));
    EXPECT_EQ(quiz.c.content_height, built_height - 260 - test.extra);
    Apply(&page, steps, 1);

    int lowest_of_row = 0;
    for (int n = 1; n <= 3; ++n) {
      lowest_of_row = std::max(lowest_of_row, page[VerdictId(n)].y + 20);
      if (page.count(NoteId(n)) != 0) {
        EXPECT_FALSE(page[NoteId(n)].shown);
      }
    }
    EXPECT_LT(lowest_of_row, page[PictureId(4)].y) << "the next row starts below the answers";
  }
}

// Each step touches the picture frame, the note, every answer box with its
// verdict field and the number of its question; with two answers the boxes
// are numbered 2n - 1 and 2n.
TEST(Relayout, ControlsOfAStep) {
  using V = ControlVisibility;
  EXPECT_EQ(ControlChangesOf({4, kHide, -130}, 1),
            (std::vector<ControlChange>{{9904, 0, V::kHide},
                                        {8004, 0, V::kHide},
                                        {4004, -130, V::kKeep},
                                        {5004, -130, V::kKeep},
                                        {2004, -130, V::kKeep}}));
  EXPECT_EQ(ControlChangesOf({2, RelayoutStepKind::kShowRowEnd, 90}, 2),
            (std::vector<ControlChange>{{9902, 0, V::kShow},
                                        {8002, 0, V::kShowIfDue},
                                        {4003, 90, V::kKeep},
                                        {5003, 90, V::kKeep},
                                        {4004, 90, V::kKeep},
                                        {5004, 90, V::kKeep},
                                        {2002, 90, V::kKeep}}));
  EXPECT_EQ(ControlChangesOf({7, RelayoutStepKind::kMoveDown, 325}, 1),
            (std::vector<ControlChange>{{9907, 325, V::kKeep},
                                        {8007, 325, V::kKeep},
                                        {4007, 325, V::kKeep},
                                        {5007, 325, V::kKeep},
                                        {2007, 325, V::kKeep}}));
}

// Two answers per question: both boxes of a hidden question move with it, and
// the page comes back as built.
TEST(Relayout, TwoAnswersPerQuestion) {
  PictureQuiz quiz(6, {260, 130}, kNoteNone, 2);
  Page page = BuiltPage(quiz.plan);
  page.erase(kRowLabelId);  // the two row labels share an id and never move
  const Page built = page;
  for (int n = 1; n <= 3; ++n) quiz.Solve(n);
  Apply(&page, PlanRelayout(&quiz.c, true), 2);
  EXPECT_EQ(page[AnswerBoxId(2)].y, built.at(AnswerBoxId(2)).y - 260);
  EXPECT_EQ(page[AnswerBoxId(12)].y, built.at(AnswerBoxId(12)).y - 260);
  Apply(&page, PlanRelayout(&quiz.c, false), 2);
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
  Apply(&page, PlanRelayout(&quiz.c, true), 1);
  EXPECT_EQ(quiz.c.question_state[kMaxQuestions], 2);
  int given_back = 0;
  for (int h : heights) given_back += h + 65;
  EXPECT_EQ(quiz.c.content_height, built_height - given_back);
  Apply(&page, PlanRelayout(&quiz.c, false), 1);
  EXPECT_EQ(page, built);
  EXPECT_EQ(quiz.c.content_height, built_height);
}

}  // namespace

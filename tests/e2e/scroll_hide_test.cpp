// Hiding solved questions in a real player: with the header's "Cacher" box
// ticked, a question answered right loses its picture (and note) and its
// answer controls move up into the picture's place; once the three questions
// of a row are hidden, the rows below move up by the row's height, plus 65
// with notes. Clearing the box puts every control of the page back exactly
// where, and as, it was built.
//
// tests/win/quizzes/scroll_hide.toml: rows 260, 130 and 260 high, no notes,
// eight questions (the last row holds two). scroll_notes.toml: rows 260 and
// 130 high, a note under every question.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

constexpr int kNoteSpace = 65;

// A child of the page as the tests compare it.
struct Child {
  int id;
  Box box;
  bool shown;
};

// Where the page's controls should be, from their built places: how far each
// has moved and which have been hidden or shown since.
struct Moves {
  int apq = 1;  // answer boxes per question
  std::map<int, int> dy;
  std::map<int, bool> shown;
  std::map<int, int> row_labels_dy;  // by row, from 0; the two labels of a row share one id

  std::vector<int> AnswerControls(int q) const {
    std::vector<int> ids = {NumberId(q)};
    for (int k = 1; k <= apq; ++k) {
      ids.push_back(AnswerBoxId(BoxNumber(q, k, apq)));
      ids.push_back(VerdictId(BoxNumber(q, k, apq)));
    }
    return ids;
  }
  // A solved question hidden in a row `height` high; the row labels go with
  // the first question of their row.
  void Hide(int q, int height) {
    shown[PictureId(q)] = false;
    shown[NoteId(q)] = false;
    for (int id : AnswerControls(q)) dy[id] -= height;
    if (apq == 2 && q % 3 == 1) row_labels_dy[q / 3] -= height;
  }
  // A question of a row below a collapsed one.
  void MoveUp(int q, int by) {
    for (int id : AnswerControls(q)) dy[id] -= by;
    dy[PictureId(q)] -= by;
    dy[NoteId(q)] -= by;
  }
};

class ScrollHide : public PlayerTest {
 protected:
  void StartPlayer(const char* exe) {
    ASSERT_NO_FATAL_FAILURE(PlayerTest::StartPlayer(exe));
    hide_box_ = GetDlgItem(panels_.header, kHideBoxId);
    ASSERT_NE(hide_box_, nullptr);
    built_ = Children();
  }

  HWND Control(int id) const { return GetDlgItem(panels_.page, id); }
  int RowHeightOf(int q) const { return ChildBox(Control(PictureId(q))).height; }

  std::vector<Child> Children() const {
    std::vector<Child> children;
    for (HWND child = GetWindow(panels_.page, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      const bool shown = (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0;
      children.push_back(Child{GetDlgCtrlID(child), ChildBox(child), shown});
    }
    return children;
  }

  // Every child of the page where `moves` puts it from its built place, the
  // page scrolled down by `scrolled`.
  testing::AssertionResult PageIs(const Moves& moves, int scrolled = 0) const {
    const std::vector<Child> now = Children();
    if (now.size() != built_.size()) {
      return testing::AssertionFailure() << now.size() << " children, " << built_.size()
                                         << " built";
    }
    std::ostringstream wrong;
    int labels = 0;
    for (size_t i = 0; i < now.size(); ++i) {
      Child expected = built_[i];
      auto dy = moves.dy.find(expected.id);
      if (expected.id == kRowLabelId) dy = moves.row_labels_dy.find(labels++ / 2);
      const auto& moved = expected.id == kRowLabelId ? moves.row_labels_dy : moves.dy;
      expected.box.y += (dy != moved.end() ? dy->second : 0) - scrolled;
      auto shown = moves.shown.find(expected.id);
      if (shown != moves.shown.end()) expected.shown = shown->second;
      if (now[i].id != expected.id || now[i].box != expected.box || now[i].shown != expected.shown) {
        wrong << "\n  control " << now[i].id << " at " << ::testing::PrintToString(now[i].box)
              << (now[i].shown ? " shown" : " hidden") << ", expected " << expected.id << " at "
              << ::testing::PrintToString(expected.box) << (expected.shown ? " shown" : " hidden");
      }
    }
    if (wrong.str().empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong.str();
  }

  // Waits until everything posted to the player before has been handled.
  void Settle() { ASSERT_TRUE(e2e::Settle(Control(AnswerBoxId(1)))); }

  // A click on "Cacher", posted: the click runs the relayout.
  void ClickHideBox(bool ticked_after) {
    ASSERT_TRUE(PostMessageA(hide_box_, BM_CLICK, 0, 0));
    ASSERT_NO_FATAL_FAILURE(Settle());
    DWORD_PTR state = 0;
    ASSERT_TRUE(SendMessageTimeoutA(hide_box_, BM_GETCHECK, 0, 0, SMTO_NORMAL, kStepTimeoutMs,
                                    &state));
    ASSERT_EQ(state, ticked_after ? static_cast<DWORD_PTR>(BST_CHECKED) : BST_UNCHECKED);
  }

  void Answer(int q, const std::string& text, const char* verdict = "BRAVO") {
    ASSERT_TRUE(TypeAndPress(Control(AnswerBoxId(q)), text, VK_RETURN));
    ASSERT_EQ(WindowText(Control(VerdictId(q))), verdict) << "question " << q;
  }

  void Scroll(int code) {
    ASSERT_TRUE(PostMessageA(panels_.page, WM_VSCROLL, code, 0));
    ASSERT_NO_FATAL_FAILURE(Settle());
  }
  // The vertical scroll position, from question 1's frame, which the
  // relayouts here never move.
  int ScrolledBy() const {
    return built_.front().box.y - ChildBox(Control(PictureId(1))).y;
  }

  HWND hide_box_ = nullptr;
  std::vector<Child> built_;
};

TEST_F(ScrollHide, SolvedQuestionsHideOneByOneAndAFullRowCollapses) {
  StartPlayer("velbo-q-scroll_hide.exe");
  ASSERT_EQ(built_.front().id, PictureId(1));
  ASSERT_EQ(RowHeightOf(1), 260);
  ASSERT_EQ(RowHeightOf(4), 130);
  ASSERT_EQ(RowHeightOf(7), 260);
  const int content_height = 5 + (260 + 70) + (130 + 70) + (260 + 70);

  ASSERT_NO_FATAL_FAILURE(ClickHideBox(true));
  Moves moves;
  EXPECT_TRUE(PageIs(moves)) << "nothing is solved yet";

  ASSERT_NO_FATAL_FAILURE(Answer(4, "Quatre"));
  moves.Hide(4, 130);
  EXPECT_TRUE(PageIs(moves));
  ASSERT_NO_FATAL_FAILURE(Answer(5, "Cinq"));
  moves.Hide(5, 130);
  EXPECT_TRUE(PageIs(moves));

  // The third of the row, with the page at its bottom: the row collapses,
  // the content is 130 shorter, and the page stays at its (new) bottom.
  ASSERT_NO_FATAL_FAILURE(Scroll(SB_BOTTOM));
  const int view = ClientBox(panels_.page).height;
  ASSERT_EQ(ScrolledBy(), content_height - view);
  ASSERT_NO_FATAL_FAILURE(Answer(6, "Six"));
  moves.Hide(6, 130);
  moves.MoveUp(7, 130);
  moves.MoveUp(8, 130);
  EXPECT_EQ(ScrolledBy(), content_height - 130 - view);
  EXPECT_TRUE(PageIs(moves, ScrolledBy()));
  ASSERT_NO_FATAL_FAILURE(Scroll(SB_TOP));
  EXPECT_TRUE(PageIs(moves));

  // The last row holds two questions: both hide, the row never collapses.
  ASSERT_NO_FATAL_FAILURE(Answer(7, "Sept"));
  ASSERT_NO_FATAL_FAILURE(Answer(8, "Huit"));
  moves.Hide(7, 260);
  moves.Hide(8, 260);
  EXPECT_TRUE(PageIs(moves));

  ASSERT_NO_FATAL_FAILURE(ClickHideBox(false));
  EXPECT_TRUE(PageIs(Moves())) << "every control back as built";
  ASSERT_NO_FATAL_FAILURE(Scroll(SB_BOTTOM));
  EXPECT_EQ(ScrolledBy(), content_height - view) << "the content is as tall as built";
}

// With notes, ticking the box hides what is already solved at once, and a
// collapsing row gives back its notes' 65 pixels too; right answers typed
// with spaces around them count like the others. A note comes back with its
// question only if it was shown.
TEST_F(ScrollHide, TickingHidesWhatIsSolvedAndNotesComeBackOnlyIfShown) {
  StartPlayer("velbo-q-scroll_notes.exe");
  ASSERT_EQ(RowHeightOf(1), 260);
  ASSERT_EQ(RowHeightOf(4), 130);

  ASSERT_NO_FATAL_FAILURE(Answer(1, "Un"));
  ASSERT_NO_FATAL_FAILURE(Answer(2, "Deux"));
  ASSERT_NO_FATAL_FAILURE(Answer(3, "  trois "));
  ASSERT_NO_FATAL_FAILURE(Answer(4, " quatre  "));
  Moves answered;
  for (int q = 1; q <= 4; ++q) answered.shown[NoteId(q)] = true;
  ASSERT_TRUE(PageIs(answered)) << "nothing moves while the box is clear";

  ASSERT_NO_FATAL_FAILURE(ClickHideBox(true));
  Moves moves;
  for (int q = 1; q <= 3; ++q) moves.Hide(q, 260);
  for (int q = 4; q <= 6; ++q) moves.MoveUp(q, 260 + kNoteSpace);
  moves.Hide(4, 130);
  EXPECT_TRUE(PageIs(moves));

  // Wrong while hidden, its question comes back with its row, its note
  // hidden; right again, it goes with its row, its note hidden with it.
  ASSERT_NO_FATAL_FAILURE(Answer(3, "Rome", "FAUX"));
  Moves reopened;
  for (int q = 1; q <= 2; ++q) reopened.Hide(q, 260);
  reopened.Hide(4, 130);
  EXPECT_TRUE(PageIs(reopened));
  ASSERT_NO_FATAL_FAILURE(Answer(3, "Trois"));
  EXPECT_TRUE(PageIs(moves));

  ASSERT_NO_FATAL_FAILURE(ClickHideBox(false));
  Moves restored;
  for (int q = 1; q <= 4; ++q) restored.shown[NoteId(q)] = true;
  EXPECT_TRUE(PageIs(restored));

  // Ticking again hides the same questions the same way.
  ASSERT_NO_FATAL_FAILURE(ClickHideBox(true));
  EXPECT_TRUE(PageIs(moves));
  ASSERT_NO_FATAL_FAILURE(ClickHideBox(false));
  EXPECT_TRUE(PageIs(restored));
}

// Two answers per question: a question stays on the page, picture and all,
// until both of its boxes are right; right answers typed with spaces around
// them, or short ones, count as the score counts them; a question no longer
// right comes back at once. The row labels go with the boxes of their row's
// first question, and come back with them.
TEST_F(ScrollHide, APairStaysUntilBothBoxesAreRightAndItsRowLabelsFollow) {
  StartPlayer("velbo-q-scroll_pairs.exe");
  ASSERT_EQ(RowHeightOf(1), 260);
  ASSERT_NO_FATAL_FAILURE(ClickHideBox(true));
  Moves moves;
  moves.apq = 2;
  const struct Step {
    int box;
    const char* typed;
    const char* verdict;
    int hidden_question;  // hidden by this step (+), shown again (-), or 0
  } steps[] = {
      {1, "Paris", "BRAVO", 0},     // one box of two: the picture stays
      {2, "  france ", "BRAVO", 1},  // both: hidden, labels with its boxes
      {2, "Espagne", "FAUX", -1},    // no longer right: back, labels too
      {3, "oui ", "BRAVO", 0},
      {4, "NON", "BRAVO", 2},
      {2, "FRANCE", "BRAVO", 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("box ") + std::to_string(step.box) + " \"" + step.typed + "\"");
    ASSERT_NO_FATAL_FAILURE(Answer(step.box, step.typed, step.verdict));
    if (step.hidden_question > 0) moves.Hide(step.hidden_question, 260);
    if (step.hidden_question < 0) {
      Moves back;
      back.apq = 2;
      moves = back;
    }
    EXPECT_TRUE(PageIs(moves));
  }
  ASSERT_NO_FATAL_FAILURE(ClickHideBox(false));
  EXPECT_TRUE(PageIs(Moves())) << "every control back as built, the labels too";
}

}  // namespace
}  // namespace e2e

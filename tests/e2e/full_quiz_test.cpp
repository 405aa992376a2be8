// A full quiz of 96 picture questions (the player benchmark's own, with a
// note under each: bench/player_bench.cpp) gives the verdicts, score,
// visibility and positions the rules give, when the work comes all at once:
// F1 over the 192 boxes of two answers per question, a start that restores
// 96 right answers, and "Cacher" ticked and cleared with 96 solved.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "grading/grade_answer.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"
#include "resources/page_ids.h"

namespace e2e {
namespace {

constexpr int kQuestions = 96;
constexpr int kNoteSpace = 65;  // a collapsed row gives back its notes' room too

std::string Accepted(int q, int k) {
  return (k == 1 ? "Reponse " : "Second ") + std::to_string(q);
}

std::string AllRight() {
  std::string file;
  for (int q = 1; q <= kQuestions; ++q) file += Accepted(q, 1) + "\r\n";
  return file;
}

struct Child {
  int id;
  Box box;
  bool shown;
  bool operator==(const Child& o) const {
    return id == o.id && box == o.box && shown == o.shown;
  }
};
void PrintTo(const Child& c, std::ostream* out) {
  *out << c.id << " at " << ::testing::PrintToString(c.box) << (c.shown ? " shown" : " hidden");
}

class FullQuiz : public PlayerTest {
 protected:
  void Start(const char* exe, const std::string* answers = nullptr) {
    player_ = std::make_unique<Player>(exe);
    if (answers != nullptr) {
      ASSERT_TRUE(player_->PrepareFolder());
      ASSERT_TRUE(player_->WriteWorkingFile(player_->AnswersFileName(), *answers));
    }
    ASSERT_TRUE(player_->Start()) << player_->error();
    main_ = player_->WaitUntilReady(60000);
    ASSERT_NE(main_, nullptr);
    ASSERT_TRUE(FindPanels(main_, &panels_));
  }
  HWND Page(int id) const { return GetDlgItem(panels_.page, id); }
  std::string Text(int id) const { return WindowText(Page(id)); }
  std::string Score() const { return WindowText(GetDlgItem(panels_.header, kScoreId)); }
  bool Shown(int id) const { return (GetWindowLongA(Page(id), GWL_STYLE) & WS_VISIBLE) != 0; }

  std::vector<Child> Children() const {
    std::vector<Child> children;
    for (HWND child = GetWindow(panels_.page, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(
          {GetDlgCtrlID(child), ChildBox(child), (GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0});
    }
    return children;
  }

  // A click on "Cacher", and everything it caused handled.
  void ClickHideBox() {
    ASSERT_TRUE(PostMessageA(GetDlgItem(panels_.header, kHideBoxId), BM_CLICK, 0, 0));
    ASSERT_TRUE(Settle(Page(AnswerBoxId(1)), 60000));
  }
};

// F1 in box 1: every other box takes the tried text and its verdict against
// its own accepted answer; the focus ends in box 1, graded last.
TEST_F(FullQuiz, TryingOneTextInEveryBox) {
  Start("velbo-bench-pairs.exe");
  const std::string tried = Accepted(7, 1);
  ASSERT_TRUE(SetText(Page(AnswerBoxId(1)), tried));
  ASSERT_TRUE(PostKey(Page(AnswerBoxId(1)), VK_F1));
  ASSERT_TRUE(Settle(Page(AnswerBoxId(1)), 60000));
  for (int q = 1; q <= kQuestions; ++q) {
    for (int k = 1; k <= 2; ++k) {
      const int box = BoxNumber(q, k, 2);
      SCOPED_TRACE(box);
      EXPECT_EQ(Text(AnswerBoxId(box)), tried);
      EXPECT_EQ(Text(VerdictId(box)), GradeAnswer(Accepted(q, k).c_str(), tried.c_str()));
    }
  }
  EXPECT_EQ(Score(), " 0 / 96");
  EXPECT_EQ(FocusOf(Page(AnswerBoxId(1))), Page(AnswerBoxId(1)));
}

// 96 right answers restored: every verdict "BRAVO", the full score, every
// note shown, and every control where a start without answers puts it.
// Then "Cacher": every question hidden, every row collapsed, each answer box
// up by its row's height and by every row above with its notes; cleared,
// the page is as it was.
TEST_F(FullQuiz, RestoredAnswersAndHidingThemAll) {
  Start("velbo-bench-full.exe");
  const std::vector<Child> fresh = Children();
  std::vector<int> row_heights(kQuestions / 3, 0);
  for (int q = 1; q <= kQuestions; ++q) {
    int& h = row_heights[(q - 1) / 3];
    h = std::max(h, ChildBox(Page(PictureId(q))).height);
  }
  DWORD exit_code = 1;
  ASSERT_TRUE(player_->Close(&exit_code));

  const std::string answers = AllRight();
  Start("velbo-bench-full.exe", &answers);
  EXPECT_EQ(Score(), " 96 / 96");
  const std::vector<Child> restored = Children();
  ASSERT_EQ(restored.size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    Child expected = fresh[i];
    if (expected.id > kNoteBaseId && expected.id <= kNoteBaseId + kQuestions) expected.shown = true;
    EXPECT_EQ(restored[i], expected);
  }
  for (int q = 1; q <= kQuestions; ++q) EXPECT_EQ(Text(VerdictId(q)), "BRAVO") << q;

  ASSERT_NO_FATAL_FAILURE(ClickHideBox());
  int above = 0;  // room given back by the collapsed rows above
  for (int q = 1; q <= kQuestions; ++q) {
    SCOPED_TRACE(q);
    const int row = (q - 1) / 3;
    if (q > 1 && (q - 1) % 3 == 0) above += row_heights[row - 1] + kNoteSpace;
    EXPECT_FALSE(Shown(PictureId(q)));
    EXPECT_FALSE(Shown(NoteId(q)));
    const Box placed = ChildBox(Page(AnswerBoxId(q)));
    const int expected_y = [&] {
      for (const Child& c : restored) {
        if (c.id == AnswerBoxId(q)) return c.box.y - row_heights[row] - above;
      }
      return -1;
    }();
    EXPECT_EQ(placed.y, expected_y);
  }
  EXPECT_EQ(Score(), " 96 / 96");

  ASSERT_NO_FATAL_FAILURE(ClickHideBox());
  EXPECT_EQ(Children(), restored);
}

}  // namespace
}  // namespace e2e

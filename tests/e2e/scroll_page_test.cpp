// Scrolling a real player's question page: the bars sized from the content
// and the window, the arrows, pages and ends of the bars, the wheel, Tab and
// the arrow and page keys of an answer box.
//
// The scroll position is read from the controls: scrolling moves the page's
// controls, so a control sits at its place in the content minus the scroll
// position. (GetScrollInfo cannot read another process's window scroll bars
// under Wine.) Whether a bar is enabled is read from the screen: an enabled
// bar draws its thumb, a disabled one a plain track.
//
// tests/win/quizzes/scroll_many.toml: 96 questions in a text list, 900 x 2405
// pixels of content. scroll_fits.toml: twelve, 900 x 305.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "player_harness.h"
#include "player_test.h"

namespace e2e {
namespace {

// Where the text list puts answer box n in the content.
constexpr int kBoxX = 610;
constexpr int kVerdictRight = 890;  // right edge of a row's verdict field
int BoxY(int n) { return 5 + 25 * (n - 1); }
constexpr int kBoxHeight = 20;

constexpr int kContentWidth = 900;
constexpr int kManyContentHeight = 5 + 25 * 96;
constexpr int kFitsContentHeight = 5 + 25 * 12;

constexpr int kTabMargin = 86;  // Tab brings a box this far below the top of the view

struct Position {
  int x, y;
  bool operator==(const Position& o) const { return x == o.x && y == o.y; }
};
void PrintTo(const Position& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

class ScrollPage : public PlayerTest {
 protected:
  void StartPlayer(const char* exe) {
    ASSERT_NO_FATAL_FAILURE(PlayerTest::StartPlayer(exe));
    ASSERT_EQ(At(), (Position{0, 0})) << "the page starts at its origin";
  }

  HWND AnswerBox(int n) const { return GetDlgItem(panels_.page, AnswerBoxId(n)); }

  // The scroll position, from the place of answer box 1.
  Position At() const {
    Box box = ChildBox(AnswerBox(1));
    return Position{kBoxX - box.x, BoxY(1) - box.y};
  }
  int ViewWidth() const { return ClientBox(panels_.page).width; }
  int ViewHeight() const { return ClientBox(panels_.page).height; }

  // Waits until everything posted to the player before has been handled,
  // including the requests that handling posts in turn.
  void Settle() {
    ASSERT_TRUE(e2e::Settle(AnswerBox(1)));
    ASSERT_TRUE(e2e::Settle(AnswerBox(1)));
  }

  void Post(HWND window, UINT message, WPARAM wparam) {
    ASSERT_TRUE(PostMessageA(window, message, wparam, 0));
    ASSERT_NO_FATAL_FAILURE(Settle());
  }
  void Scroll(UINT message, int code) { Post(panels_.page, message, static_cast<WPARAM>(code)); }
  void Wheel(HWND window, WORD delta) { Post(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta)); }

  void Resize(int width, int height) {
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(Sync(main_));
  }

  // Colours along the middle of a bar's track, between its two arrows. A
  // disabled bar draws a plain track; an enabled one draws its thumb on it.
  std::set<DWORD> TrackColours(bool vertical) const {
    const Box page = ScreenBox(panels_.page);
    const int border = 1;
    const int bar = vertical ? GetSystemMetrics(SM_CXVSCROLL) : GetSystemMetrics(SM_CYHSCROLL);
    const int arrow = vertical ? GetSystemMetrics(SM_CYVSCROLL) : GetSystemMetrics(SM_CXHSCROLL);
    const Box track =
        vertical ? Box{page.x + page.width - border - bar / 2 - 1, page.y + border + arrow, 1,
                       ViewHeight() - 2 * arrow}
                 : Box{page.x + border + arrow, page.y + page.height - border - bar / 2 - 1,
                       ViewWidth() - 2 * arrow, 1};
    std::vector<DWORD> pixels = CaptureScreen(track);
    return std::set<DWORD>(pixels.begin(), pixels.end());
  }
  testing::AssertionResult BarEnabled(bool vertical, bool enabled) const {
    std::set<DWORD> colours;
    if (WaitUntil(
            [&] {
              colours = TrackColours(vertical);
              return !colours.empty() && (colours.size() > 1) == enabled;
            },
            kStepTimeoutMs)) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << (vertical ? "vertical" : "horizontal") << " bar's track has "
                                       << colours.size() << " colours";
  }

  // Both bars stay shown, enabled or not: the view is narrower and lower than
  // the page by a bar and the border.
  void ExpectBothBarsShown() const {
    const Box outer = ScreenBox(panels_.page);
    EXPECT_EQ(outer.width - ViewWidth(), 2 + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(outer.height - ViewHeight(), 2 + GetSystemMetrics(SM_CYHSCROLL));
  }

};

// The arrows move 310 pixels down and 1 across, a page is the view less one
// pixel, the ends are the top and content - view; nothing goes past them.
TEST_F(ScrollPage, ArrowsPagesAndEndsOfTheBars) {
  StartPlayer("velbo-q-scroll_many.exe");
  const int page = ViewHeight() - 1;
  const int bottom = kManyContentHeight - ViewHeight();
  const int right = kContentWidth - ViewWidth();
  ASSERT_GT(right, 1);
  ASSERT_GT(bottom, 3 * 310);
  const struct Step {
    const char* what;
    UINT message;
    int code;
    Position expected;
  } steps[] = {
      {"line down", WM_VSCROLL, SB_LINEDOWN, {0, 310}},
      {"line down", WM_VSCROLL, SB_LINEDOWN, {0, 620}},
      {"line up", WM_VSCROLL, SB_LINEUP, {0, 310}},
      {"page down", WM_VSCROLL, SB_PAGEDOWN, {0, 310 + page}},
      {"page up", WM_VSCROLL, SB_PAGEUP, {0, 310}},
      {"line right", WM_HSCROLL, SB_LINERIGHT, {1, 310}},
      {"line right", WM_HSCROLL, SB_LINERIGHT, {2, 310}},
      {"line left", WM_HSCROLL, SB_LINELEFT, {1, 310}},
      {"page right", WM_HSCROLL, SB_PAGERIGHT, {right, 310}},
      {"line right at the end", WM_HSCROLL, SB_LINERIGHT, {right, 310}},
      {"top, across", WM_HSCROLL, SB_TOP, {right, 310}},
      {"bottom", WM_VSCROLL, SB_BOTTOM, {right, bottom}},
      {"line down at the end", WM_VSCROLL, SB_LINEDOWN, {right, bottom}},
      {"thumb released", WM_VSCROLL, SB_THUMBPOSITION, {right, bottom}},
      {"line up", WM_VSCROLL, SB_LINEUP, {right, bottom - 310}},
      {"top", WM_VSCROLL, SB_TOP, {right, 0}},
      {"line up at the top", WM_VSCROLL, SB_LINEUP, {right, 0}},
      {"page left", WM_HSCROLL, SB_PAGELEFT, {0, 0}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(Scroll(step.message, step.code));
    EXPECT_EQ(At(), step.expected);
  }
}

// A notch over the main window moves the page 50 pixels; one over the page,
// or over an answer box, reaches the main window too and moves it 100.
// Anything but one notch does nothing.
TEST_F(ScrollPage, WheelThroughTheMainWindowAndThroughThePage) {
  StartPlayer("velbo-q-scroll_many.exe");
  HWND box = AnswerBox(1);
  const struct Step {
    const char* what;
    HWND over;
    WORD delta;
    int expected_y;
  } steps[] = {
      {"towards the player, main window", main_, 0xFF88, 50},
      {"towards the player, page", panels_.page, 0xFF88, 150},
      {"towards the player, answer box", box, 0xFF88, 250},
      {"away, main window", main_, 120, 200},
      {"away, page", panels_.page, 120, 100},
      {"away, answer box", box, 120, 0},
      {"away at the top", panels_.page, 120, 0},
      {"two notches", panels_.page, 0xFF10, 0},
      {"half a notch", main_, 0xFFC4, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(Wheel(step.over, step.delta));
    EXPECT_EQ(At(), (Position{0, step.expected_y}));
  }
}

// The view is as high as its client area; growing the window lowers the
// largest position, so a page at its bottom moves with it; content that fits
// across goes back to x 0 and disables the bar, which stays shown.
TEST_F(ScrollPage, BarsFollowTheContentAndTheWindowSize) {
  StartPlayer("velbo-q-scroll_many.exe");
  ExpectBothBarsShown();
  EXPECT_TRUE(BarEnabled(true, true));
  EXPECT_TRUE(BarEnabled(false, true));

  ASSERT_NO_FATAL_FAILURE(Scroll(WM_VSCROLL, SB_BOTTOM));
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_HSCROLL, SB_PAGERIGHT));
  const int right = kContentWidth - ViewWidth();
  EXPECT_EQ(At(), (Position{right, kManyContentHeight - ViewHeight()}));

  ASSERT_NO_FATAL_FAILURE(Resize(544, 600));
  EXPECT_EQ(At(), (Position{right, kManyContentHeight - ViewHeight()}))
      << "a taller view ends at the same content bottom";

  ASSERT_NO_FATAL_FAILURE(Resize(1000, 600));
  ASSERT_GE(ViewWidth(), kContentWidth);
  EXPECT_EQ(At(), (Position{0, kManyContentHeight - ViewHeight()}));
  ExpectBothBarsShown();
  EXPECT_TRUE(BarEnabled(false, false));
  EXPECT_TRUE(BarEnabled(true, true));
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_HSCROLL, SB_LINERIGHT));
  EXPECT_EQ(At().x, 0) << "content that fits cannot be scrolled across";

  // Shrinking again leaves the position where it was: it is still reachable.
  const Position before = At();
  ASSERT_NO_FATAL_FAILURE(Resize(544, 375));
  EXPECT_EQ(At(), before);
  EXPECT_TRUE(BarEnabled(false, true));
}

// Twelve questions: more than the first window shows, less than a large one.
// Enlarging the window so that the content fits brings the page back to its
// origin, and both bars, still shown, are disabled: no request moves it.
TEST_F(ScrollPage, ContentThatFitsGoesBackToTheOriginAndCannotScroll) {
  StartPlayer("velbo-q-scroll_fits.exe");
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_VSCROLL, SB_BOTTOM));
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_HSCROLL, SB_PAGERIGHT));
  ASSERT_EQ(At(), (Position{kContentWidth - ViewWidth(), kFitsContentHeight - ViewHeight()}));

  ASSERT_NO_FATAL_FAILURE(Resize(1000, 600));
  ASSERT_GE(ViewWidth(), kContentWidth);
  ASSERT_GE(ViewHeight(), kFitsContentHeight);
  EXPECT_EQ(At(), (Position{0, 0}));
  for (int q = 1; q <= 12; ++q) {
    EXPECT_EQ(ChildBox(AnswerBox(q)), (e2e::Box{kBoxX, BoxY(q), 170, kBoxHeight})) << "box " << q;
  }
  ExpectBothBarsShown();
  EXPECT_TRUE(BarEnabled(true, false));
  EXPECT_TRUE(BarEnabled(false, false));

  ASSERT_NO_FATAL_FAILURE(Scroll(WM_VSCROLL, SB_BOTTOM));
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_VSCROLL, SB_LINEDOWN));
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_HSCROLL, SB_LINERIGHT));
  ASSERT_NO_FATAL_FAILURE(Wheel(panels_.page, 0xFF88));
  EXPECT_EQ(At(), (Position{0, 0}));
}

// Tab from the last box wholly in view: the focus goes to the next box,
// which lies partly below the view, and the page scrolls to bring it 86
// pixels below the top. Tab between two boxes in view does not scroll
// down. Across, the first box that takes the focus brings the page as far
// as its verdict's right edge, and every later box is then in view.
//
// The key-down goes to the box that has the focus, where the player's dialog
// handling moves the focus on; the key-up then goes to the box that has the
// focus, as a real key's does.
TEST_F(ScrollPage, TabBringsTheNextBoxIntoView) {
  StartPlayer("velbo-q-scroll_many.exe");
  auto press_tab = [&](int from) {
    ASSERT_TRUE(MoveFocus(AnswerBox(from)));
    ASSERT_TRUE(PostKeyDown(AnswerBox(from), VK_TAB));
    ASSERT_TRUE(WaitUntil([&] { return FocusOf(AnswerBox(from)) == AnswerBox(from + 1); }, kStepTimeoutMs))
        << "the focus did not move on from box " << from;
    ASSERT_TRUE(PostKeyUp(AnswerBox(from + 1), VK_TAB));
    ASSERT_NO_FATAL_FAILURE(Settle());
  };

  const int across = kVerdictRight - ViewWidth();
  ASSERT_NO_FATAL_FAILURE(press_tab(1));
  EXPECT_EQ(At(), (Position{across, 0}));

  int last_in_view = 1;
  while (BoxY(last_in_view + 1) + kBoxHeight <= ViewHeight()) ++last_in_view;
  ASSERT_NO_FATAL_FAILURE(press_tab(last_in_view));
  EXPECT_EQ(At(), (Position{across, BoxY(last_in_view + 1) - kTabMargin}));
  EXPECT_EQ(ChildBox(AnswerBox(last_in_view + 1)).y, kTabMargin);

  // From the bottom of the page the target lies beyond the end: the page
  // stops at its bottom.
  ASSERT_NO_FATAL_FAILURE(Scroll(WM_VSCROLL, SB_BOTTOM));
  ASSERT_NO_FATAL_FAILURE(press_tab(95));
  EXPECT_EQ(At(), (Position{across, kManyContentHeight - ViewHeight()}));
}

// An answer box that takes the focus, by a click or by Tab, is brought
// into view across when part of it lies outside: in the text list the
// boxes start beyond the view's width, in a grid the third column does. A
// box already in view across moves nothing; the vertical position stays.
// (The page starts at its origin, whichever box the dialog gave the focus
// to while it was built.)
TEST_F(ScrollPage, ABoxThatTakesTheFocusIsBroughtIntoViewAcross) {
  const struct Case {
    const char* exe;
    int first_box;  // lies partly outside the view across
    int then_box;   // in view once the first is
  } cases[] = {
      {"velbo-q-scroll_many.exe", 2, 3},  // the text list
      {"velbo-q-scroll_hide.exe", 3, 6},  // the grid's third column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exe);
    ASSERT_NO_FATAL_FAILURE(PlayerTest::StartPlayer(c.exe));
    auto in_view = [&](int box) {
      const Box placed = ChildBox(AnswerBox(box));
      return placed.x >= 0 && placed.x + placed.width <= ViewWidth();
    };
    ASSERT_FALSE(in_view(c.first_box)) << "the case needs a box outside the view";
    const int y = ChildBox(AnswerBox(c.first_box)).y;
    ASSERT_TRUE(MoveFocus(AnswerBox(c.first_box)));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_TRUE(in_view(c.first_box));
    EXPECT_EQ(ChildBox(AnswerBox(c.first_box)).y, y) << "the page does not move down";
    const int x = ChildBox(AnswerBox(c.first_box)).x;
    ASSERT_TRUE(MoveFocus(AnswerBox(c.then_box)));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(ChildBox(AnswerBox(c.first_box)).x, x) << "a box in view moves nothing";
    DWORD exit_code = 1;
    EXPECT_TRUE(player_->Close(&exit_code));
  }
}

// Up and Page Up in an answer box scroll the page up a page, Down and Page
// Down scroll it down; the box still gets the key.
TEST_F(ScrollPage, ArrowAndPageKeysInAnAnswerBoxScrollThePage) {
  StartPlayer("velbo-q-scroll_many.exe");
  const int page = ViewHeight() - 1;
  HWND box = AnswerBox(1);
  ASSERT_TRUE(MoveFocus(box));
  const struct Step {
    UINT key;
    int expected_y;
  } steps[] = {
      {VK_DOWN, page}, {VK_NEXT, 2 * page}, {VK_UP, page}, {VK_PRIOR, 0}, {VK_PRIOR, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    ASSERT_TRUE(PostKey(box, step.key));
    ASSERT_NO_FATAL_FAILURE(Settle());
    EXPECT_EQ(At(), (Position{0, step.expected_y}));
  }

  // The edit control moves its caret: Up goes back one character.
  ASSERT_TRUE(SetText(box, "abc"));
  ASSERT_TRUE(PostKey(box, VK_END));
  ASSERT_TRUE(PostKey(box, VK_UP));
  ASSERT_NO_FATAL_FAILURE(Settle());
  DWORD_PTR selection = 0;
  ASSERT_TRUE(SendMessageTimeoutA(box, EM_GETSEL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &selection));
  EXPECT_EQ(LOWORD(selection), 2);
  EXPECT_EQ(HIWORD(selection), 2);
}

}  // namespace
}  // namespace e2e

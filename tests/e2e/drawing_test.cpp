// What the player draws, read off the screen with nothing done to make it
// draw again: controls moved by a relayout or a resize show whole at their
// new places, and the play and stop buttons show their whole glyph.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"
#include "resources/page_ids.h"

namespace e2e {
namespace {

constexpr DWORD kGreen = 0x00FF00;      // behind "BRAVO"
constexpr DWORD kWhite = 0xFFFFFF;      // inside an answer box
constexpr DWORD kLinkPixel = 0x3232FF;  // the header's link
constexpr DWORD kBlack = 0x000000;      // the header's texts
constexpr DWORD kScrollQuizPage = 0x5A5F96;  // the page of the scroll_fits and scroll_hide quizzes

bool IsGreenish(DWORD p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return g > r + 60 && g > b + 60;
}
bool IsReddish(DWORD p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > g + 60 && r > b + 60;
}

// How many pixels of `control`'s rectangle on screen pass `test`.
int CountPixels(HWND control, const std::function<bool(DWORD)>& test) {
  int count = 0;
  for (DWORD p : CaptureScreen(ScreenBox(control))) count += test(p) ? 1 : 0;
  return count;
}

// Waits (a bounded time, doing nothing to the player) until at least `share`
// of `control`'s pixels pass `test`.
testing::AssertionResult Shows(HWND control, const char* what,
                               const std::function<bool(DWORD)>& test, double share) {
  const Box box = ScreenBox(control);
  const int wanted = static_cast<int>(box.width * box.height * share);
  int count = 0;
  if (WaitUntil([&] { return (count = CountPixels(control, test)) >= wanted && wanted > 0; },
                kStepTimeoutMs)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << what << ": " << count << " of its "
                                     << box.width * box.height << " pixels, " << wanted
                                     << " wanted, at " << ::testing::PrintToString(box);
}

class Drawing : public PlayerTest {
 protected:
  HWND Page(int id) const { return GetDlgItem(panels_.page, id); }
  HWND Header(int id) const { return GetDlgItem(panels_.header, id); }
};

// Questions answered right, then hidden by ticking "Cacher", or answered
// right while it is ticked: their answer boxes and verdicts move up into
// the place of their hidden pictures and are drawn there, the boxes white,
// the verdicts green, not painted over by the page.
TEST_F(Drawing, AnswerControlsMovedIntoAHiddenPictureShowWhole) {
  StartPlayer("velbo-q-scroll_hide.exe");
  // Wide enough for the whole row, all of it on the screen.
  ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, 960, 600, SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(Sync(main_));
  const Box built = ChildBox(Page(AnswerBoxId(1)));
  ASSERT_TRUE(TypeAndPress(Page(AnswerBoxId(1)), "Un", VK_RETURN));
  ASSERT_TRUE(TypeAndPress(Page(AnswerBoxId(2)), "Deux", VK_RETURN));
  ASSERT_TRUE(PostMessageA(Header(kHideBoxId), BM_CLICK, 0, 0));
  ASSERT_TRUE(Settle(Page(AnswerBoxId(1))));
  ASSERT_TRUE(TypeAndPress(Page(AnswerBoxId(3)), "Trois", VK_RETURN));
  ASSERT_EQ(ChildBox(Page(AnswerBoxId(1))).y, built.y - 260) << "moved into the picture's place";

  for (int q = 1; q <= 3; ++q) {
    SCOPED_TRACE(q);
    ASSERT_EQ(WindowText(Page(VerdictId(q))), "BRAVO");
    EXPECT_TRUE(Shows(Page(AnswerBoxId(q)), "the answer box",
                      [](DWORD p) { return p == kWhite; }, 0.5));
    EXPECT_TRUE(Shows(Page(VerdictId(q)), "the verdict", [](DWORD p) { return p == kGreen; }, 0.5));
  }
  KeepScreenshot(ScreenBox(main_), "drawing_hidden_questions");
}

// Widened (at once, or step by step as a dragged border does) or
// maximised, the header's right-hand group is drawn at its new places: the
// link in its colour, "Par :" and the author in black.
TEST_F(Drawing, HeaderControlsMovedByAResizeShowAtTheirNewPlaces) {
  const struct Case {
    const char* what;
    std::function<void(HWND)> resize;
  } cases[] = {
      {"widened", [](HWND main) {
         SetWindowPos(main, nullptr, 0, 0, 820, 420, SWP_NOZORDER | SWP_NOACTIVATE);
       }},
      {"dragged wider", [](HWND main) {
         for (int width = 550; width <= 820; width += 6) {
           SetWindowPos(main, nullptr, 0, 0, width, 420, SWP_NOZORDER | SWP_NOACTIVATE);
         }
       }},
      {"maximised", [](HWND main) { ShowWindow(main, SW_MAXIMIZE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPlayer("velbo-q-play_notes.exe");
    const Box link_before = ChildBox(Header(kLinkId));
    c.resize(main_);
    ASSERT_TRUE(Sync(main_));
    ASSERT_GT(ChildBox(Header(kLinkId)).x, link_before.x) << "the link moved right";
    EXPECT_TRUE(Shows(Header(kLinkId), "the link", [](DWORD p) { return p == kLinkPixel; }, 0.02));
    EXPECT_TRUE(Shows(Header(kByLabelId), "\"Par :\"", [](DWORD p) { return p == kBlack; }, 0.02));
    EXPECT_TRUE(Shows(Header(kAuthorId), "the author", [](DWORD p) { return p == kBlack; }, 0.02));
    KeepScreenshot(ScreenBox(main_), std::string("drawing_header_") + c.what);
    DWORD exit_code = 1;
    EXPECT_TRUE(player_->Close(&exit_code));
  }
}

// A page scrolled across to show a focused box, then enlarged (maximised,
// or widened so that it scrolls back part of the way): every control that
// comes into view is drawn there, not left as the page's background. Only
// the question numbers have the page's colour behind them.
TEST_F(Drawing, ControlsComingIntoViewOnAnEnlargementShowWhole) {
  const struct Case {
    const char* what;
    const char* exe;
    int focused;  // the box whose focus scrolls the page across
    std::function<void(HWND)> enlarge;
  } cases[] = {
      {"text list, widened", "velbo-q-scroll_fits.exe", 2,
       [](HWND main) { SetWindowPos(main, nullptr, 0, 0, 700, 700, SWP_NOZORDER | SWP_NOACTIVATE); }},
      {"text list, maximised", "velbo-q-scroll_fits.exe", 2, [](HWND main) { ShowWindow(main, SW_MAXIMIZE); }},
      {"picture grid, enlarged", "velbo-q-scroll_hide.exe", 3,
       [](HWND main) { SetWindowPos(main, nullptr, 0, 0, 1000, 740, SWP_NOZORDER | SWP_NOACTIVATE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartPlayer(c.exe);
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, 420, 400, SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(Sync(main_));
    const Box built = ChildBox(Page(AnswerBoxId(1)));
    ASSERT_TRUE(MoveFocus(Page(AnswerBoxId(c.focused))));
    ASSERT_TRUE(Settle(Page(AnswerBoxId(c.focused))));
    ASSERT_LT(ChildBox(Page(AnswerBoxId(1))).x, built.x) << "the page did not scroll across";
    // The page drawn where it was scrolled to before it grows: what scrolls
    // then is what the screen shows.
    ASSERT_TRUE(Shows(Page(AnswerBoxId(c.focused)), "the focused box", [](DWORD p) { return p == kWhite; }, 0.5));
    ASSERT_TRUE(Sync(main_));
    Sleep(200);
    c.enlarge(main_);
    ASSERT_TRUE(Sync(main_));

    const Box view = ScreenBox(panels_.page);
    int checked = 0;
    for (HWND child = GetWindow(panels_.page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      const int id = GetDlgCtrlID(child);
      const Box box = ScreenBox(child);
      const bool in_view = box.x >= view.x && box.y >= view.y && box.x + box.width <= view.x + view.width - 20 &&
                           box.y + box.height <= view.y + view.height - 20;
      if (!IsWindowVisible(child) || !in_view || (id >= kNumberBaseId && id <= kNumberBaseId + 96)) continue;
      ++checked;
      EXPECT_TRUE(Shows(child, "a control", [](DWORD p) { return p != kScrollQuizPage; }, 0.5))
          << "control " << id << " \"" << WindowText(child) << "\"";
    }
    EXPECT_GE(checked, 9);
    KeepScreenshot(ScreenBox(main_), std::string("drawing_enlarged_") + c.what);
    DWORD exit_code = 1;
    EXPECT_TRUE(player_->Close(&exit_code));
  }
}

// The play and stop buttons (20 pixels, 16 inside their edges) show their
// whole glyph, a green triangle and a red square, with a margin: nothing of
// the glyph on the ring just inside the button's edges, and the glyph in
// the middle.
TEST_F(Drawing, PlayAndStopButtonsShowTheirWholeGlyph) {
  StartPlayer("velbo-q-media_audio.exe");
  const struct Case {
    int id;
    bool (*glyph)(DWORD);
  } cases[] = {{PlayId(1), IsGreenish}, {StopId(1), IsReddish}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    HWND button = Page(c.id);
    ASSERT_NE(button, nullptr);
    const Box box = ScreenBox(button);
    std::vector<DWORD> pixels;
    ASSERT_TRUE(WaitUntil(
        [&] {
          pixels = CaptureScreen(box);
          return !pixels.empty() && c.glyph(pixels[(box.height / 2) * box.width + box.width / 2]);
        },
        kStepTimeoutMs))
        << "no glyph in the middle of the button";
    int on_ring = 0;
    for (int y = 2; y < box.height - 2; ++y) {
      for (int x = 2; x < box.width - 2; ++x) {
        const bool ring = x == 2 || y == 2 || x == box.width - 3 || y == box.height - 3;
        if (ring && c.glyph(pixels[y * box.width + x])) ++on_ring;
      }
    }
    EXPECT_EQ(on_ring, 0) << "the glyph reaches the button's edges";
  }
  KeepScreenshot(ScreenBox(main_), "drawing_media_buttons");
}

}  // namespace
}  // namespace e2e

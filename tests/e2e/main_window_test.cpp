// The main window of the sample player: its size and place on the desktop,
// the layout of its two panels and the credit line through resizing,
// minimising and restoring, and its icon.
#include <gtest/gtest.h>

#include "player_harness.h"

namespace e2e {
namespace {

constexpr int kCreditLineId = 8000;
const char kCreditText[] = "Velbo, lecteur de quiz";

struct Layout {
  Box header, page, credit;
};

// Where the panels and the credit line belong for a client area.
Layout ExpectedLayout(const Box& client) {
  int w = client.width;
  int h = client.height;
  return Layout{{5, 2, w - 11, 49}, {5, 50, w - 11, h - 68}, {w - 145, h - 16, 150, 15}};
}

Layout ActualLayout(HWND main_window) {
  Panels panels;
  EXPECT_TRUE(FindPanels(main_window, &panels)) << "the main window should hold two dialogs";
  HWND credit = GetDlgItem(main_window, kCreditLineId);
  EXPECT_NE(credit, nullptr);
  return Layout{ChildBox(panels.header), ChildBox(panels.page), ChildBox(credit)};
}

void ExpectSameLayout(const Layout& actual, const Layout& expected) {
  EXPECT_EQ(actual.header, expected.header) << "header panel";
  EXPECT_EQ(actual.page, expected.page) << "question page";
  EXPECT_EQ(actual.credit, expected.credit) << "credit line";
}

class SamplePlayer : public ::testing::Test {
 protected:
  SamplePlayer() : player_("velbo-sample.exe") {}

  void SetUp() override {
    ASSERT_TRUE(player_.Start()) << player_.error();
    main_ = player_.WaitUntilReady();
    ASSERT_NE(main_, nullptr) << "the sample player's main window did not come up";
  }

  // Posts a system command, as the title-bar buttons do, and waits until the
  // window has reached the state and handled what followed.
  void SystemCommand(WPARAM command, bool iconic) {
    ASSERT_TRUE(PostMessageA(main_, WM_SYSCOMMAND, command, 0));
    ASSERT_TRUE(WaitUntil([&] { return (IsIconic(main_) != FALSE) == iconic; }, kStepTimeoutMs));
    ASSERT_TRUE(Sync(main_));
  }

  Player player_;
  HWND main_ = nullptr;
};

TEST_F(SamplePlayer, OpensAtItsFixedSizeCentredOnTheDesktop) {
  Box desktop = ScreenBox(GetDesktopWindow());
  Box window = ScreenBox(main_);
  EXPECT_EQ(window.width, 544);
  EXPECT_EQ(window.height, 375);
  EXPECT_EQ(window.x, desktop.x + (desktop.width - window.width) / 2);
  EXPECT_EQ(window.y, desktop.y + (desktop.height - window.height) / 2);
  EXPECT_EQ(GetWindowLongA(main_, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
}

TEST_F(SamplePlayer, LaysOutThePanelsAndTheCreditLineAtStart) {
  ExpectSameLayout(ActualLayout(main_), ExpectedLayout(ClientBox(main_)));
  EXPECT_EQ(WindowText(GetDlgItem(main_, kCreditLineId)), kCreditText);
}

TEST_F(SamplePlayer, LayoutFollowsEveryResize) {
  const SIZE kSizes[] = {{700, 520}, {420, 300}};
  for (const SIZE& size : kSizes) {
    SCOPED_TRACE(testing::Message() << "resized to " << size.cx << " x " << size.cy);
    // Asynchronous, so a player that stopped answering cannot hold the driver.
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, size.cx, size.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS));
    ASSERT_TRUE(WaitUntil(
        [&] {
          Box window = ScreenBox(main_);
          return window.width == size.cx && window.height == size.cy;
        },
        kStepTimeoutMs));
    ASSERT_TRUE(Sync(main_));
    ExpectSameLayout(ActualLayout(main_), ExpectedLayout(ClientBox(main_)));
  }
}

TEST_F(SamplePlayer, MinimisingLeavesTheLayoutAndRestoringLaysItOutAgain) {
  Box window = ScreenBox(main_);
  Layout before = ActualLayout(main_);

  SystemCommand(SC_MINIMIZE, true);
  {
    SCOPED_TRACE("minimised");
    ExpectSameLayout(ActualLayout(main_), before);
  }

  SystemCommand(SC_RESTORE, false);
  SCOPED_TRACE("restored");
  EXPECT_EQ(ScreenBox(main_), window);
  ExpectSameLayout(ActualLayout(main_), ExpectedLayout(ClientBox(main_)));
}

TEST_F(SamplePlayer, LargeIconIsTheSystemQuestionMark) {
  DWORD_PTR big = 0;
  SetLastError(0);
  LRESULT r = SendMessageTimeoutA(main_, WM_GETICON, ICON_BIG, 0, SMTO_NORMAL, kStepTimeoutMs, &big);
  printf("r=%lld err=%lu big=%p direct=%p small=%p cls=%p q=%p a=%p\n", (long long)r, GetLastError(), (void*)big,
   (void*)SendMessageA(main_, WM_GETICON, ICON_BIG, 0), (void*)SendMessageA(main_, WM_GETICON, ICON_SMALL, 0),
   (void*)GetClassLongPtrA(main_, GCLP_HICON), (void*)LoadIconA(nullptr, IDI_QUESTION), (void*)LoadIconA(nullptr, IDI_APPLICATION));
  printf("iswin=%d running=%d text=%s\n", IsWindow(main_), player_.Running(), WindowText(main_).c_str());
  ICONINFO ii{}; printf("iconinfo=%d err=%lu\n", GetIconInfo((HICON)SendMessageA(main_, WM_GETICON, ICON_BIG, 0), &ii), GetLastError());
  EXPECT_EQ(reinterpret_cast<HICON>(big), LoadIconA(nullptr, IDI_QUESTION));
}

}  // namespace
}  // namespace e2e

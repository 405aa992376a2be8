// The main window of the sample player: its size and place on the desktop,
// the layout of its two panels and the credit line through resizing,
// minimising and restoring, and its icon.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// An icon as drawn at some size, reduced to the pixels it covers fully: it
// is drawn on black and on white, and a pixel that comes out the same on both
// is opaque.
struct IconImage {
  int size = 0;
  std::vector<std::pair<int, DWORD>> opaque;  // offset in the square, 0x00RRGGBB
};

IconImage RenderIcon(HICON icon, int size) {
  IconImage image;
  image.size = size;
  std::vector<DWORD> drawn[2];
  const COLORREF backgrounds[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
  for (int i = 0; i < 2; ++i) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
      DeleteDC(dc);
      return image;
    }
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, size, size};
    HBRUSH brush = CreateSolidBrush(backgrounds[i]);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const DWORD* first = static_cast<const DWORD*>(bits);
    drawn[i].assign(first, first + size * size);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  for (int k = 0; k < size * size; ++k) {
    DWORD colour = drawn[0][k] & 0x00FFFFFF;
    if (colour == (drawn[1][k] & 0x00FFFFFF)) image.opaque.emplace_back(k, colour);
  }
  return image;
}

// A system icon drawn at `size` the two ways a title bar may draw it: the
// standard icon scaled down, and the icon's own image of that size.
std::vector<IconImage> RenderingsOf(LPCSTR system_icon, int size) {
  std::vector<IconImage> renderings;
  renderings.push_back(RenderIcon(LoadIconA(nullptr, system_icon), size));
  HICON small = static_cast<HICON>(LoadImageA(nullptr, system_icon, IMAGE_ICON, size, size, LR_SHARED));
  if (small != nullptr) renderings.push_back(RenderIcon(small, size));
  return renderings;
}

// The largest share of an icon's opaque pixels that `pixels` (the screen in
// `area`) shows unchanged, over every place and rendering of the icon.
double BestMatch(const std::vector<DWORD>& pixels, const Box& area,
                 const std::vector<IconImage>& renderings) {
  auto close = [](DWORD a, DWORD b) {
    for (int shift = 0; shift < 24; shift += 8) {
      int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d < -2 || d > 2) return false;
    }
    return true;
  };
  double best = 0;
  if (pixels.size() != static_cast<size_t>(area.width) * area.height) return best;
  for (const IconImage& icon : renderings) {
    if (icon.opaque.empty()) continue;
    for (int y = 0; y + icon.size <= area.height; ++y) {
      for (int x = 0; x + icon.size <= area.width; ++x) {
        size_t matched = 0;
        for (const auto& [offset, colour] : icon.opaque) {
          int px = x + offset % icon.size;
          int py = y + offset / icon.size;
          if (close(pixels[static_cast<size_t>(py) * area.width + px], colour)) ++matched;
        }
        double share = static_cast<double>(matched) / icon.opaque.size();
        if (share > best) best = share;
      }
    }
  }
  return best;
}

class SamplePlayer : public ::testing::Test {
 protected:
  SamplePlayer() : player_("capitales.exe") {}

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

// Wine does not carry WM_GETICON from one process to another (the player
// never sees it and the sender gets no answer), so the window's icon is read
// where the window shows it: at the left of its title bar, drawn at the small
// icon size. The class icon is the application icon, so a question mark there
// can only come from the icon set on the window.
TEST_F(SamplePlayer, TitleBarShowsTheSystemQuestionMarkIcon) {
  int size = GetSystemMetrics(SM_CXSMICON);
  std::vector<IconImage> question = RenderingsOf(IDI_QUESTION, size);
  std::vector<IconImage> application = RenderingsOf(IDI_APPLICATION, size);
  Box window = ScreenBox(main_);
  Box corner{window.x, window.y, 3 * size,
             GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYSIZEFRAME)};

  double question_match = 0, application_match = 0;
  // The title bar reaches the screen a moment after the window is shown.
  WaitUntil(
      [&] {
        std::vector<DWORD> pixels = CaptureScreen(corner);
        question_match = BestMatch(pixels, corner, question);
        application_match = BestMatch(pixels, corner, application);
        return question_match == 1.0;
      },
      kStepTimeoutMs);
  EXPECT_EQ(question_match, 1.0) << "share of the question mark's pixels found in the title bar";
  EXPECT_LT(application_match, 0.9) << "the comparison should tell the two icons apart";
}

}  // namespace
}  // namespace e2e

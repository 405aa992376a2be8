// The Atelier's window on any screen: it opens inside the work area, grows
// with the window (the question list, the fields, the checks), and where
// the form cannot fit it scrolls, every field reachable, the checks and the
// message line always in view. tests/win/scaling_test.sh runs these in Wine
// prefixes of their own at 120, 144 and 192 DPI on 1366 x 768 and
// 1920 x 1080 desktops (VELBO_SCALING says which, for the test to check it
// got them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "atelier/atelier_ids.h"
#include "atelier/form_fields.h"
#include "atelier_harness.h"

namespace e2e {
namespace {

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const RECT& r) {
  std::ostringstream out;
  out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
  return out.str();
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class AtelierWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atelier_.process().PrepareFolder());
    ASSERT_TRUE(atelier_.process().WriteWorkingFile(
        "quiz.toml",
        "title = \"Fleuves\"\nlayout = \"pictures\"\nnotes = \"note-and-answer-picture\"\n"
        "answer_labels = [\"Fleuve\", \"Mer\"]\ncodes = [\"UN\", \"DEUX\"]\n"
        "[[question]]\nanswer = \"Loire\"\nanswer2 = \"Atlantique\"\nnote = \"La plus longue\"\n"
        "[[question]]\nanswer = \"Rh\xC3\xB4ne\"\nanswer2 = \"M\xC3\xA9" "diterran\xC3\xA9" "e\"\n"));
    ASSERT_TRUE(atelier_.Start(L"\"" + WidePath(atelier_.process().working_folder()) + L"quiz.toml\""))
        << atelier_.error();
    ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_QUESTIONS) == 2; }, kStartTimeoutMs));
  }
  void TearDown() override { atelier_.process().Kill(); }

  // The checks and the message line lie in the client area; every field of
  // the form that shows can be reached: given the focus, as Tab does, it
  // comes into the view.
  void ExpectEverythingReachable(const std::string& when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(atelier_.Settle());
    const RECT client = ClientOnScreen(atelier_.main());
    for (int id : {IDC_DIAGNOSTICS, IDC_MESSAGE, IDC_DIAGNOSTICS_LABEL}) {
      EXPECT_TRUE(IsWindowVisible(atelier_.Control(id))) << id;
      EXPECT_TRUE(Inside(ScreenRect(atelier_.Control(id)), client))
          << "control " << id << " at " << Describe(ScreenRect(atelier_.Control(id))) << ", client "
          << Describe(client);
    }
    HWND view = GetParent(atelier_.form());
    for (const FormField& field : FormFields()) {
      HWND control = atelier_.Control(field.id);
      if (control == nullptr || GetParent(control) != atelier_.form() || !IsWindowVisible(control) ||
          !IsWindowEnabled(control) || !(GetWindowLongPtrW(control, GWL_STYLE) & WS_TABSTOP)) {
        continue;
      }
      ASSERT_TRUE(MoveFocus(control)) << field.id;
      ASSERT_TRUE(atelier_.Settle());
      EXPECT_TRUE(Inside(ScreenRect(control), ClientOnScreen(view)))
          << "control " << field.id << " at " << Describe(ScreenRect(control)) << ", view "
          << Describe(ClientOnScreen(view));
    }
  }

  // The window as the screen shows it (a maximised window's frame lies
  // outside the screen: its client area then).
  void Shot(const std::string& name) {
    const RECT client = ClientOnScreen(atelier_.main());
    const bool maximised = IsZoomed(atelier_.main()) != FALSE;
    KeepScreenshot(maximised ? BoxOf(client) : ScreenBox(atelier_.main()), name);
  }

  Atelier atelier_;
};

TEST_F(AtelierWindow, OpensInsideTheWorkAreaWithEveryFieldWithinReach) {
  // Where the scaling test runs this, the prefix's screen is the one asked.
  if (const char* scaling = std::getenv("VELBO_SCALING")) {
    int dpi = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(scaling, "%d %dx%d", &dpi, &width, &height), 3) << scaling;
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), dpi);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height);
  }
  EXPECT_TRUE(Inside(ScreenRect(atelier_.main()), WorkArea()))
      << Describe(ScreenRect(atelier_.main())) << " in " << Describe(WorkArea());
  ExpectEverythingReachable("as it opens");
  Shot(std::string("atelier_window_") + (std::getenv("VELBO_SCALING_NAME") ? std::getenv("VELBO_SCALING_NAME") : "opened"));
}

TEST_F(AtelierWindow, GrowsWithTheWindowAndScrollsWhenSmaller) {
  const RECT list = ScreenRect(atelier_.Control(IDC_QUESTIONS));
  const RECT checks = ScreenRect(atelier_.Control(IDC_DIAGNOSTICS));
  const RECT answer = ScreenRect(atelier_.Control(IDC_ANSWER1));

  // Maximised: the list, the fields and the checks take the room.
  ShowWindow(atelier_.main(), SW_MAXIMIZE);
  ASSERT_TRUE(atelier_.Settle());
  const RECT grown_list = ScreenRect(atelier_.Control(IDC_QUESTIONS));
  const RECT grown_checks = ScreenRect(atelier_.Control(IDC_DIAGNOSTICS));
  const RECT grown_answer = ScreenRect(atelier_.Control(IDC_ANSWER1));
  EXPECT_GE(grown_list.bottom - grown_list.top, list.bottom - list.top);
  EXPECT_GE(grown_checks.bottom - grown_checks.top, checks.bottom - checks.top);
  EXPECT_GE(grown_answer.right - grown_answer.left, answer.right - answer.left);
  ExpectEverythingReachable("maximised");
  Shot("atelier_window_maximised");

  // Larger than it opened: each grows by its share.
  ShowWindow(atelier_.main(), SW_RESTORE);
  ASSERT_TRUE(SetWindowPos(atelier_.main(), nullptr, 0, 0, 1000, 760, SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(atelier_.Settle());
  const RECT client = ClientOnScreen(atelier_.main());
  if (client.bottom - client.top > 700) {
    EXPECT_GT(ScreenRect(atelier_.Control(IDC_QUESTIONS)).bottom - ScreenRect(atelier_.Control(IDC_QUESTIONS)).top,
              list.bottom - list.top);
    EXPECT_GT(ScreenRect(atelier_.Control(IDC_DIAGNOSTICS)).bottom - ScreenRect(atelier_.Control(IDC_DIAGNOSTICS)).top,
              checks.bottom - checks.top);
  }
  EXPECT_GT(ScreenRect(atelier_.Control(IDC_ANSWER1)).right - ScreenRect(atelier_.Control(IDC_ANSWER1)).left,
            answer.right - answer.left);
  ExpectEverythingReachable("larger");

  // Smaller than the form: it scrolls, the checks stay in view.
  ASSERT_TRUE(SetWindowPos(atelier_.main(), nullptr, 0, 0, 560, 420, SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(atelier_.Settle());
  ExpectEverythingReachable("smaller");
  Shot("atelier_window_small");
}

}  // namespace
}  // namespace e2e

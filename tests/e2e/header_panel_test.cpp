// The header panel of a real player: its controls (ids, classes, texts,
// styles, places when the player starts and after a resize), the "Cacher"
// box of the picture layout, and the panel's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "package/builtin_record.h"
#include "package/package_load.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

const COLORREF kPanelColour = RGB(128, 128, 255);
const DWORD kLinkPixel = 0x003232FF;  // RGB(50, 50, 255) as a captured 0x00RRGGBB pixel

// The link text the built-in record of every player carries.
std::string LinkText() {
  QuizContent content;
  InitQuizContent(&content);
  QuizBlocks blocks{kBuiltinRecord, kBuiltinRecordSize, nullptr, 0, nullptr, 0};
  LoadQuiz(&content, blocks, nullptr);
  std::string link = content.link_text;
  FreeQuestions(&content);
  return link;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A control of the panel as the player should show it. `placed` gives its
// place for a panel client width W; controls the panel never moves keep
// their place of creation.
struct HeaderControl {
  int id;
  const char* class_name;
  std::string text;
  DWORD style;  // bits beyond WS_CHILD and WS_VISIBLE
  Box (*placed)(int w);
};

Box Fixed(int x, int y, int width, int height) { return Box{x, y, width, height}; }

std::vector<HeaderControl> ExpectedControls(const std::string& title, const std::string& author,
                                            const std::string& explanation, int question_count) {
  return {
      {kLinkId, "Static", LinkText(), SS_NOTIFY, [](int w) { return Fixed(w - 134, 0, 115, 18); }},
      {kByLabelId, "Static", "Par :", 0, [](int w) { return Fixed(w - 134, 25, 26, 18); }},
      {kAuthorId, "Static", author, 0, [](int w) { return Fixed(w - 107, 25, 105, 18); }},
      {kSaveButtonId, "Button", "Sauver", BS_PUSHBUTTON, [](int w) { return Fixed(w - 204, 25, 55, 18); }},
      {kExplanationId, "Static", explanation, 0, [](int w) { return Fixed(110, 19, w - 324, 28); }},
      {kTitleId, "Static", title, 0, [](int w) { return Fixed(110, 3, w - 350, 18); }},
      {kCodeLabelId, "Static", " Code :", 0, [](int) { return Fixed(7, 29, 36, 15); }},
      {kScoreId, "Static", " 0 / " + std::to_string(question_count), SS_CENTER,
       [](int) { return Fixed(10, 1, 80, 20); }},
      {kCodeBoxId, "Edit", "", ES_READONLY, [](int) { return Fixed(44, 29, 53, 16); }},
      {kRuleUnderScoreId, "Static", "", WS_BORDER, [](int) { return Fixed(0, 26, 100, 1); }},
      {kRuleLeftId, "Static", "", WS_BORDER, [](int) { return Fixed(100, 0, 1, 50); }},
      {kRuleRightId, "Static", "", WS_BORDER, [](int w) { return Fixed(w - 145, 0, 1, 50); }},
  };
}

class HeaderPanel : public PlayerTest {
 protected:

  int Width() const { return ClientBox(panels_.header).width; }
  HWND Control(int id) const { return GetDlgItem(panels_.header, id); }

  // Resizes the main window, as dragging its frame would.
  void ResizeMain(int width, int height) {
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, width, height,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(Sync(main_));
    ASSERT_TRUE(Sync(panels_.header));
    ASSERT_EQ(ScreenBox(main_).width, width);
  }

  void ExpectControls(const std::vector<HeaderControl>& controls) {
    int w = Width();
    for (const HeaderControl& c : controls) {
      SCOPED_TRACE("control " + std::to_string(c.id) + ", panel width " + std::to_string(w));
      HWND control = Control(c.id);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(Lower(ClassName(control)), Lower(c.class_name));
      EXPECT_EQ(WindowText(control), c.text);
      LONG style = GetWindowLongA(control, GWL_STYLE);
      EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
      if (c.style == BS_PUSHBUTTON) {
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
      } else {
        EXPECT_EQ(style & c.style, static_cast<LONG>(c.style));
      }
      EXPECT_EQ(GetWindowLongA(control, GWL_EXSTYLE), 0);
      EXPECT_EQ(ChildBox(control), c.placed(w));
    }
  }

  // The colour of one pixel of the panel, at client coordinates.
  COLORREF PanelPixel(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(panels_.header, &p);
    std::vector<DWORD> pixels = CaptureScreen(Box{p.x, p.y, 1, 1});
    if (pixels.empty()) return CLR_INVALID;
    DWORD rgb = pixels[0];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

};

TEST_F(HeaderPanel, ShowsEveryControlInPlaceAtStartAndAfterAResize) {
  StartPlayer("velbo-q-play_verdicts.exe");
  std::vector<HeaderControl> controls =
      ExpectedControls("Verdicts", "\xC9quipe Velbo", "Une question par verdict.", 11);
  ExpectControls(controls);
  EXPECT_EQ(Control(kHideBoxId), nullptr) << "\"Cacher\" belongs to the picture layout only";

  ResizeMain(760, 420);
  ExpectControls(controls);
  ResizeMain(544, 375);
  ExpectControls(controls);
}

// "Cacher" exists in the picture layout; it keeps to the right-hand group,
// within the panel and clear of the link, with one or two answers per
// question alike.
TEST_F(HeaderPanel, HideBoxKeepsToTheRightHandGroupInEveryPictureQuiz) {
  for (const char* exe : {"velbo-q-play_notes.exe", "velbo-q-play_pairs.exe"}) {
    SCOPED_TRACE(exe);
    StartPlayer(exe);
    for (int width : {544, 800}) {
      ResizeMain(width, 375);
      HWND hide = Control(kHideBoxId);
      ASSERT_NE(hide, nullptr);
      EXPECT_EQ(Lower(ClassName(hide)), "button");
      EXPECT_EQ(WindowText(hide), "Cacher");
      EXPECT_EQ(GetWindowLongA(hide, GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
      const int w = Width();
      const Box placed = ChildBox(hide);
      EXPECT_EQ(placed, (Box{w - 234, 0, 85, 18}));
      const Box link = ChildBox(Control(kLinkId));
      EXPECT_LE(placed.x + placed.width, link.x) << "clear of the link";
    }
    DWORD exit_code = 1;
    EXPECT_TRUE(player_->Close(&exit_code));
  }
}

TEST_F(HeaderPanel, PaintsItsTextsOnThePanelColourAndTheLinkInItsOwn) {
  StartPlayer("velbo-q-play_verdicts.exe");
  ASSERT_TRUE(RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN |
                                                        RDW_UPDATENOW));
  ASSERT_TRUE(Sync(panels_.header));
  int w = Width();
  struct Spot {
    const char* what;
    int x, y;
  } spots[] = {
      {"panel between the rules", 104, 10},
      {"bottom right of the explanation", 110 + (w - 324) - 3, 19 + 28 - 3},
      {"inside the code box", 44 + 53 - 3, 29 + 16 - 3},
      {"bottom of the score", 12, 18},
      {"right of \"Par :\"", w - 134 + 24, 26},
  };
  for (const Spot& spot : spots) {
    EXPECT_EQ(PanelPixel(spot.x, spot.y), kPanelColour) << spot.what;
  }

  // The link's underline is drawn in the link colour.
  Box link = ChildBox(Control(kLinkId));
  POINT origin{link.x, link.y};
  ClientToScreen(panels_.header, &origin);
  std::vector<DWORD> pixels = CaptureScreen(Box{origin.x, origin.y, link.width, link.height});
  EXPECT_NE(std::find(pixels.begin(), pixels.end(), kLinkPixel), pixels.end());
}

}  // namespace
}  // namespace e2e

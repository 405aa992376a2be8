// The colours of the question page, read from the screen: the page
// background, the question texts of the text list, the numbers and hints
// written on the background in a colour that stands out from it, and the
// verdict fields in the colour of their verdict.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player_harness.h"

namespace e2e {
namespace {

constexpr DWORD kDarkPage = 0x102030;   // page_text, page_pictures
constexpr DWORD kLightPage = 0xF0E0C0;  // page_light, page_two_answers
constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kQuestionYellow = 0xFFFFC0;

// The dialog colour, as the screen shows it (0x00RRGGBB).
DWORD DialogColour() {
  COLORREF c = GetSysColor(COLOR_BTNFACE);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class ShownPage {
 public:
  explicit ShownPage(const char* exe) : player_(exe) {}

  void Start() {
    ASSERT_TRUE(player_.Start()) << player_.error();
    HWND main_window = player_.WaitUntilReady();
    ASSERT_NE(main_window, nullptr) << player_.exe_name() << " did not come up";
    Panels panels;
    ASSERT_TRUE(FindPanels(main_window, &panels));
    page_ = panels.page;
  }

  HWND Item(int id) const { return GetDlgItem(page_, id); }

  // The screen area of a rectangle of the page's client area.
  Box OnScreen(const Box& client) const {
    POINT origin{client.x, client.y};
    ClientToScreen(page_, &origin);
    return Box{origin.x, origin.y, client.width, client.height};
  }

  // The pixel at a point of the page, once it shows `expected` (the page
  // paints a moment after it changes) or the wait is over.
  DWORD PixelOnceItIs(int x, int y, DWORD expected) const {
    DWORD pixel = 0xFF000000;
    WaitUntil(
        [&] {
          std::vector<DWORD> pixels = CaptureScreen(OnScreen(Box{x, y, 1, 1}));
          pixel = pixels.empty() ? 0xFF000000 : pixels[0];
          return pixel == expected;
        },
        kStepTimeoutMs);
    return pixel;
  }

  // A control painted on the page background: its corner shows the page,
  // and its text is drawn in `ink`, never in `other`.
  void ExpectLabel(int id, DWORD page_colour, DWORD ink, DWORD other) const {
    SCOPED_TRACE(testing::Message() << "label " << id);
    HWND label = Item(id);
    ASSERT_NE(label, nullptr);
    Box box = ChildBox(label);
    EXPECT_EQ(PixelOnceItIs(box.x, box.y, page_colour), page_colour);
    // The text is painted after the background.
    int inked = 0, wrong = 0;
    WaitUntil(
        [&] {
          inked = wrong = 0;
          for (DWORD p : CaptureScreen(OnScreen(box))) {
            inked += p == ink;
            wrong += p == other;
          }
          return inked > 0;
        },
        kStepTimeoutMs);
    EXPECT_GT(inked, 0) << "no text in the expected colour";
    EXPECT_EQ(wrong, 0);
  }

  // The colour just inside the left border of a verdict field (its text is
  // centred, far from there).
  DWORD FieldColour(int id, DWORD expected) const {
    Box box = ChildBox(Item(id));
    return PixelOnceItIs(box.x + 4, box.y + box.height / 2, expected);
  }

  // Types an answer into a box and presses Enter; returns the verdict.
  std::string Answer(int box_id, const std::string& text) const {
    HWND box = Item(box_id);
    HWND verdict = Item(box_id + 1000);
    std::string before = WindowText(verdict);
    if (!SetText(box, text) || !PostKey(box, VK_RETURN) || !Settle(box)) return "(not typed)";
    WaitUntil([&] { return WindowText(verdict) != before; }, kStepTimeoutMs);
    return WindowText(verdict);
  }

 private:
  Player player_;
  HWND page_ = nullptr;
};

TEST(PageColours, TextListOnADarkPage) {
  ShownPage page("velbo-q-page_text.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());
  EXPECT_EQ(page.PixelOnceItIs(300, 200, kDarkPage), kDarkPage) << "page background";
  // Question texts (all id 3000) at (50, y) 550 x 20, centred text.
  for (int y : {5, 30, 80})
    EXPECT_EQ(page.PixelOnceItIs(55, y + 10, kQuestionYellow), kQuestionYellow);
  page.ExpectLabel(2000, kDarkPage, kWhite, kBlack);  // the first row's number
}

TEST(PageColours, TextListOnALightPage) {
  ShownPage page("velbo-q-page_light.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());
  EXPECT_EQ(page.PixelOnceItIs(300, 200, kLightPage), kLightPage) << "page background";
  page.ExpectLabel(2000, kLightPage, kBlack, kWhite);
}

TEST(PageColours, GridLabelsAndUnansweredVerdicts) {
  {
    SCOPED_TRACE("dark page, hints");
    ShownPage page("velbo-q-page_pictures.exe");
    ASSERT_NO_FATAL_FAILURE(page.Start());
    page.ExpectLabel(2001, kDarkPage, kWhite, kBlack);
    page.ExpectLabel(8001, kDarkPage, kWhite, kBlack);  // "en 3 mots"
    EXPECT_EQ(page.FieldColour(5001, DialogColour()), DialogColour())
        << "\"?\" keeps the dialog colour";
    EXPECT_EQ(page.FieldColour(5004, DialogColour()), DialogColour());
  }
  {
    SCOPED_TRACE("light page, row labels");
    ShownPage page("velbo-q-page_two_answers.exe");
    ASSERT_NO_FATAL_FAILURE(page.Start());
    page.ExpectLabel(2001, kLightPage, kBlack, kWhite);
    page.ExpectLabel(156, kLightPage, kBlack, kWhite);  // "Ville", the first label
    EXPECT_EQ(page.FieldColour(5002, DialogColour()), DialogColour());
  }
}

// Each verdict paints its field: green, orange, red, amber.
TEST(PageColours, VerdictFieldsTakeTheColourOfTheirVerdict) {
  ShownPage page("velbo-q-page_pictures.exe");
  ASSERT_NO_FATAL_FAILURE(page.Start());
  struct Case {
    int box_id;
    const char* typed;
    const char* verdict;
    DWORD colour;
  } cases[] = {
      {4001, "jean-paul sartre", "BRAVO", 0x00FF00},
      {4002, "Sirap", "Anagramme", 0xFF6400},   // "Paris"
      {4004, "Zzzzzzzz", "FAUX", 0xFF0000},     // "Tour Eiffel"
      {4005, "Louvra", "Quasiment", 0xFFCB26},  // "Louvre"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(page.Answer(c.box_id, c.typed), c.verdict);
    EXPECT_EQ(page.FieldColour(c.box_id + 1000, c.colour), c.colour);
  }
  // Cleared again, the field goes back to the dialog colour.
  EXPECT_EQ(page.Answer(4004, ""), "?");
  EXPECT_EQ(page.FieldColour(5004, DialogColour()), DialogColour());
}

}  // namespace
}  // namespace e2e

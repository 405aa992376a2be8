// Pictures in a real player. tests/win/quizzes/picture_grid.toml: frames
// sized and placed by the fitted pictures and the height of each row's
// tallest picture, the pictures on screen, and the answer picture that a
// right answer puts in its question's frame. picture_bad_png.toml: PNG
// pictures that cannot be shown are reported while the page is built, and
// their frames stay empty. (Picture colours: tests/win/pictures/make_pictures.sh;
// each picture's top half has its own colour, its bottom half is white.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "player_harness.h"

namespace e2e {
namespace {

constexpr char kPictureCaption[] = "Information";
constexpr DWORD kWhite = 0xFFFFFF;

// Colours of the pictures' top halves.
constexpr DWORD kJpgSquare = 0x2040E0;   // jpg_130x130.jpg
constexpr DWORD kGifTall = 0x20E0E0;     // gif_520x1040.gif
constexpr DWORD kBmpWide = 0xA05020;     // bmp_130x65.bmp
constexpr DWORD kPngWide = 0x204080;     // png_130x65.png
constexpr DWORD kAnswerJpg = 0xFF8000;   // answer_jpg.jpg
constexpr DWORD kAnswerGif = 0x00C000;   // answer_gif.gif
constexpr DWORD kAnswerBmp = 0x0000C0;   // answer_bmp.bmp

bool Near(DWORD actual, DWORD expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) -
                 static_cast<int>((expected >> shift) & 0xFF)) > 24) {
      return false;
    }
  }
  return true;
}

std::string Hex(DWORD colour) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06lX", static_cast<unsigned long>(colour));
  return text;
}

// Strongly red and strongly blue pixels in an area of the screen.
struct IconColours {
  int red = 0;
  int blue = 0;
};
IconColours CountIconColours(const Box& area) {
  IconColours colours;
  for (DWORD pixel : CaptureScreen(area)) {
    int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    if (r > 160 && g < 96 && b < 96) ++colours.red;
    if (b > 160 && r < 96) ++colours.blue;
  }
  return colours;
}

class PictureGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    player_ = std::make_unique<Player>("velbo-q-picture_grid.exe");
    ASSERT_TRUE(player_->Start()) << player_->error();
    main_ = player_->WaitUntilReady();
    ASSERT_NE(main_, nullptr) << "the player did not come up";
    ASSERT_TRUE(FindPanels(main_, &panels_));
  }

  HWND Frame(int q) const { return GetDlgItem(panels_.page, PictureId(q)); }

  // Makes the window large enough for both rows of pictures to show.
  void ShowWholePage() {
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, 1000, 740, SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(Sync(main_));
    ASSERT_TRUE(RedrawWindow(main_, nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW));
    ASSERT_TRUE(Sync(main_));
  }

  // Waits until the frame shows `top` in the top half of its picture and
  // white in the bottom half (pictures are centred in their frame; a picture
  // taller than the frame shows its middle).
  testing::AssertionResult ShowsPicture(int q, DWORD top) const {
    RECT client{};
    GetClientRect(Frame(q), &client);
    const int x = client.right / 2, upper = client.bottom / 4, lower = client.bottom * 3 / 4;
    DWORD seen_top = 0, seen_bottom = 0;
    bool shown = WaitUntil(
        [&] {
          seen_top = ScreenColourAt(Frame(q), x, upper);
          seen_bottom = ScreenColourAt(Frame(q), x, lower);
          return Near(seen_top, top) && Near(seen_bottom, kWhite);
        },
        kStepTimeoutMs);
    if (shown) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "frame " << q << " shows " << Hex(seen_top) << " above "
                                       << Hex(seen_bottom) << ", expected " << Hex(top)
                                       << " above white";
  }

  void KeepScreenshot(const std::string& name) {
    EXPECT_TRUE(e2e::KeepScreenshot(ScreenBox(main_), name));
  }

  std::unique_ptr<Player> player_;
  HWND main_ = nullptr;
  Panels panels_;
};

// Row 1: 130 x 130 (to 260 x 260), 520 x 1040 (to 130 x 260) and 130 x 65
// (to 260 x 130) pictures, 260 high; row 2: a 130 x 65 PNG and a question
// without a picture, 130 high. Each frame is centred in its column's 260-wide
// box and in its row's height; the answer area starts 10 below the row.
TEST_F(PictureGrid, FramesFollowTheFittedSizesAndRowHeights) {
  const Box expected[] = {
      {46, 5, 260, 260},    // 9901
      {401, 5, 130, 260},   // 9902: (260 - 130) / 2 to the right
      {626, 70, 260, 130},  // 9903: (260 - 130) / 2 down
      {46, 335, 260, 130},  // 9904: row 2 starts 5 + 260 + 10 + 60 down
      {336, 400, 260, 0},   // 9905: no picture, 260 x 0 half-way down the row
  };
  for (int q = 1; q <= 5; ++q) {
    ASSERT_NE(Frame(q), nullptr) << q;
    EXPECT_EQ(ChildBox(Frame(q)), expected[q - 1]) << "frame " << 9900 + q;
  }
  EXPECT_EQ(ChildBox(GetDlgItem(panels_.page, AnswerBoxId(1))).y, 5 + 260 + 10);
  EXPECT_EQ(ChildBox(GetDlgItem(panels_.page, AnswerBoxId(4))).y, 335 + 130 + 10);
}

TEST_F(PictureGrid, ShowsEachPictureInItsFrame) {
  ASSERT_NO_FATAL_FAILURE(ShowWholePage());
  EXPECT_TRUE(ShowsPicture(1, kJpgSquare));
  EXPECT_TRUE(ShowsPicture(2, kGifTall));
  EXPECT_TRUE(ShowsPicture(3, kBmpWide));
  EXPECT_TRUE(ShowsPicture(4, kPngWide));
  KeepScreenshot("picture_grid");
}

// A right answer puts the answer picture in the question's frame, which
// keeps its size; a wrong one changes nothing, and a question without an
// answer picture keeps its picture.
TEST_F(PictureGrid, RightAnswerShowsTheAnswerPicture) {
  ASSERT_NO_FATAL_FAILURE(ShowWholePage());
  const Box frame_1 = ChildBox(Frame(1));
  struct Step {
    int q;
    const char* typed;
    DWORD top;
  } steps[] = {
      {1, "Rouge", kJpgSquare}, {1, "Bleu", kAnswerJpg}, {2, "Cyan", kAnswerGif},
      {3, "Brun", kAnswerBmp},  {4, "Marine", kPngWide},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.typed);
    HWND box = GetDlgItem(panels_.page, AnswerBoxId(step.q));
    ASSERT_TRUE(TypeAndPress(box, step.typed, VK_RETURN));
    EXPECT_TRUE(ShowsPicture(step.q, step.top));
  }
  EXPECT_EQ(ChildBox(Frame(1)), frame_1);
  // Answering the other questions left the first answer picture in place.
  EXPECT_TRUE(ShowsPicture(1, kAnswerJpg));
  KeepScreenshot("picture_grid_answered");
}

// The first picture cannot be inflated and the second has a row of filter
// type 5: each is reported in its own box while the page is built, and the
// player then starts with their frames empty (260 x 0); the third shows.
TEST(PictureBadPng, UnreadablePngsAreReportedAtStart) {
  Player player("velbo-q-picture_bad_png.exe");
  ASSERT_TRUE(player.Start()) << player.error();
  const char* const messages[] = {"Error: couldn't decode PNG resource",
                                  "Error: couldn't create bitmap"};
  int shots = 0;
  for (const char* message : messages) {
    Player::Shown shown = player.WaitForBoxOrMainWindow(kPictureCaption);
    ASSERT_NE(shown.box, nullptr) << "no box for: " << message;
    EXPECT_EQ(MessageBoxText(shown.box), message);
    EXPECT_EQ(GetWindow(shown.box, GW_OWNER), nullptr);
    // The error icon (red), not the information one (blue).
    HWND icon = GetDlgItem(shown.box, 1088);
    ASSERT_NE(icon, nullptr);
    IconColours colours;
    EXPECT_TRUE(WaitUntil(
        [&] {
          colours = CountIconColours(ScreenBox(icon));
          return colours.red > 0 || colours.blue > 0;
        },
        kStepTimeoutMs));
    EXPECT_GT(colours.red, 50);
    EXPECT_EQ(colours.blue, 0);
    EXPECT_TRUE(KeepScreenshot(ScreenBox(shown.box), "picture_bad_png_" + std::to_string(++shots)));
    ASSERT_TRUE(PressOk(shown.box));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(shown.box); }, kStepTimeoutMs));
  }
  HWND main_window = player.WaitUntilReady();
  ASSERT_NE(main_window, nullptr);
  EXPECT_TRUE(player.MessageBoxes(kPictureCaption).empty());
  Panels panels;
  ASSERT_TRUE(FindPanels(main_window, &panels));
  EXPECT_EQ(ChildBox(GetDlgItem(panels.page, PictureId(1))), (Box{46, 135, 260, 0}));
  EXPECT_EQ(ChildBox(GetDlgItem(panels.page, PictureId(2))), (Box{336, 135, 260, 0}));
  EXPECT_EQ(ChildBox(GetDlgItem(panels.page, PictureId(3))), (Box{626, 5, 260, 260}));
  DWORD exit_code = 0;
  EXPECT_TRUE(player.Close(&exit_code));
}

}  // namespace
}  // namespace e2e

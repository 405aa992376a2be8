// Photos made ready for the player by the real velbo-atelier.exe, each by a
// way a teacher takes: a large photo chosen with Parcourir, a photo its
// camera stored on its side typed into its box, a PNG with a see-through
// part opened from its check. Each offer is accepted; the player made from
// the quiz then shows each copy in its frame: the large one whole, the
// turned one upright, the see-through part in the quiz's colour, not black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "atelier/atelier_ids.h"
#include "atelier_harness.h"
#include "resources/page_ids.h"
#include "test_photos.h"

namespace e2e {
namespace {

using test_photos::Pixels;

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlue = 0x2040E0;
constexpr DWORD kRed = 0xD02020;
constexpr DWORD kGreen = 0x00B000;
constexpr DWORD kQuizColour = 0x5A5F96;  // a new quiz's colour

std::string Bytes(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A picture whose top `split` rows (or left columns, `across`) have
// `first`, the rest `second`; RGBA when either has an alpha.
Pixels TwoParts(int width, int height, bool across, std::vector<std::uint8_t> first,
                std::vector<std::uint8_t> second) {
  Pixels pixels = test_photos::Filled(width, height, second);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((across ? x < width / 2 : y < height / 2)) {
        for (int c = 0; c < pixels.channels; ++c) pixels.At(x, y)[c] = first[static_cast<std::size_t>(c)];
      }
    }
  }
  return pixels;
}

bool Near(DWORD actual, DWORD expected) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 24) {
      return false;
    }
  }
  return true;
}

class AtelierPhotos : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(atelier_.process().PrepareFolder());
    // 1040 x 780, blue above white.
    Write("grande.jpg", test_photos::Jpeg(TwoParts(1040, 780, false, {0x20, 0x40, 0xE0}, {255, 255, 255})));
    // Stored 120 x 80, red on the left, with orientation 6: the camera was
    // turned, and the picture upright is 80 x 120, red above.
    Write("couchee.jpg", test_photos::WithSegment(
                             test_photos::Jpeg(TwoParts(120, 80, true, {0xD0, 0x20, 0x20}, {255, 255, 255})),
                             test_photos::App1Exif(test_photos::OrientationTiff(6, false))));
    // 200 x 100, green above, nothing below.
    Write("logo.png", test_photos::Png(TwoParts(200, 100, false, {0x00, 0xB0, 0x00, 255}, {0, 0, 0, 0})));
  }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(atelier_.process().WriteWorkingFile(name, Bytes(bytes)));
  }
  std::wstring Folder() { return WidePath(atelier_.process().working_folder()); }

  // Waits for the Atelier's offer, checks that it names `name`, and says yes.
  void AcceptOffer(const std::string& name) {
    HWND box = atelier_.WaitForDialog(kAtelierCaption);
    ASSERT_NE(box, nullptr) << "no offer for " << name;
    EXPECT_NE(MessageBoxText(box).find(name), std::string::npos) << MessageBoxText(box);
    ASSERT_TRUE(atelier_.Answer(box, IDYES));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
    ASSERT_TRUE(atelier_.Settle());
  }

  // The row of the checks list whose message holds `words`; -1 when none.
  int CheckRow(const std::string& words) {
    for (int row = 0; row < atelier_.Rows(IDC_DIAGNOSTICS); ++row) {
      if (atelier_.Cell(IDC_DIAGNOSTICS, row, 3).find(words) != std::string::npos) return row;
    }
    return -1;
  }

  Atelier atelier_;
};

TEST_F(AtelierPhotos, OffersCopiesThePlayerShowsWholeUprightAndOnTheQuizColour) {
  ASSERT_TRUE(atelier_.Start()) << atelier_.error();
  ASSERT_TRUE(atelier_.Choose(IDC_LAYOUT, 1));  // Images
  ASSERT_TRUE(atelier_.Type(IDC_TITLE, "Photos"));

  // Question 1: chosen with Parcourir.
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "Grande"));
  ASSERT_TRUE(atelier_.Click(IDC_PICTURE_BROWSE));
  HWND dialog = atelier_.WaitForDialog("Choisir l'image");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, Folder() + L"grande.jpg"));
  AcceptOffer("grande.jpg");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Cell(IDC_QUESTIONS, 0, 1) == "grande-reduite.jpg"; }, kStepTimeoutMs))
      << atelier_.Cell(IDC_QUESTIONS, 0, 1);

  // Question 2: typed into its box, offered once the box is left.
  ASSERT_TRUE(atelier_.Click(IDC_ADD));
  ASSERT_TRUE(atelier_.Settle());
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "Couchee"));
  ASSERT_TRUE(MoveFocus(atelier_.Control(IDC_PICTURE)));
  ASSERT_TRUE(atelier_.Type(IDC_PICTURE, atelier_.process().working_folder() + "couchee.jpg"));
  // The offer's box takes the focus as soon as the box is left.
  MoveFocus(atelier_.Control(IDC_ANSWER1));
  AcceptOffer("couchee.jpg");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Cell(IDC_QUESTIONS, 1, 1) == "couchee-tournee.jpg"; }, kStepTimeoutMs))
      << atelier_.Cell(IDC_QUESTIONS, 1, 1);

  // Question 3: typed where nothing offers it; its check does.
  ASSERT_TRUE(atelier_.Click(IDC_ADD));
  ASSERT_TRUE(atelier_.Settle());
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "Logo"));
  ASSERT_TRUE(atelier_.Type(IDC_PICTURE, atelier_.process().working_folder() + "logo.png"));
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] { return (row = CheckRow("parties transparentes")) >= 0; }, kStartTimeoutMs));
  ASSERT_TRUE(atelier_.SelectRow(IDC_DIAGNOSTICS, row));
  ASSERT_TRUE(MoveFocus(atelier_.Control(IDC_DIAGNOSTICS)));
  ASSERT_TRUE(PostKey(atelier_.Control(IDC_DIAGNOSTICS), VK_RETURN));
  AcceptOffer("logo.png");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Cell(IDC_QUESTIONS, 2, 1) == "logo-aplatie.jpg"; }, kStepTimeoutMs))
      << atelier_.Cell(IDC_QUESTIONS, 2, 1);
  ASSERT_TRUE(WaitUntil([&] { return CheckRow("parties transparentes") < 0 && CheckRow("tourn") < 0 &&
                                     CheckRow("pixels") < 0; },
                        kStartTimeoutMs));
  // The author's files are as they were.
  EXPECT_EQ(ReadWholeFile(Folder() + L"grande.jpg").value_or(""),
            Bytes(test_photos::Jpeg(TwoParts(1040, 780, false, {0x20, 0x40, 0xE0}, {255, 255, 255}))));

  // Undo goes back to the photo as it was, redo to its copy.
  ASSERT_TRUE(atelier_.Command(IDM_UNDO));
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Cell(IDC_QUESTIONS, 2, 1) == "logo.png"; }, kStepTimeoutMs));
  ASSERT_TRUE(atelier_.Command(IDM_REDO));
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Cell(IDC_QUESTIONS, 2, 1) == "logo-aplatie.jpg"; }, kStepTimeoutMs));

  // The player made from the quiz.
  ASSERT_TRUE(atelier_.Command(IDM_MAKE_PLAYER));
  dialog = atelier_.WaitForDialog("Cr\xE9" "er le lecteur");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, Folder() + L"Photos.exe"));
  HWND box = atelier_.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(atelier_.Answer(box, IDNO));

  Player player("Photos.exe", Folder());
  ASSERT_TRUE(player.Start()) << player.error();
  HWND main = player.WaitUntilReady();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(SetWindowPos(main, nullptr, 0, 0, 1000, 740, SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(Sync(main));
  Panels panels;
  ASSERT_TRUE(FindPanels(main, &panels));
  const auto frame = [&](int q) { return GetDlgItem(panels.page, PictureId(q)); };
  // Each frame is its picture fitted into 260 x 260.
  EXPECT_EQ(ChildBox(frame(1)).width, 260);
  EXPECT_EQ(ChildBox(frame(1)).height, 195);
  EXPECT_EQ(ChildBox(frame(2)).width, 173);
  EXPECT_EQ(ChildBox(frame(2)).height, 260);
  EXPECT_EQ(ChildBox(frame(3)).width, 260);
  EXPECT_EQ(ChildBox(frame(3)).height, 130);
  ASSERT_TRUE(RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW));
  struct Expected {
    int question;
    DWORD above;
    DWORD below;
  };
  for (const Expected& e : {Expected{1, kBlue, kWhite}, Expected{2, kRed, kWhite}, Expected{3, kGreen, kQuizColour}}) {
    const Box box = ClientBox(frame(e.question));
    // A quarter across: a picture left on its side would show the same
    // colour above and below there.
    const int x = box.width / 4;
    DWORD above = 0, below = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
          above = ScreenColourAt(frame(e.question), x, box.height / 4);
          below = ScreenColourAt(frame(e.question), x, box.height * 3 / 4);
          return Near(above, e.above) && Near(below, e.below);
        },
        kStepTimeoutMs))
        << "frame " << e.question << ": " << std::hex << above << " above " << below;
  }
  EXPECT_TRUE(KeepScreenshot(ScreenBox(main), "atelier-photos-player"));
}

}  // namespace
}  // namespace e2e

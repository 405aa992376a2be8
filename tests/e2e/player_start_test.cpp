// What each player shows when it starts: the load's message boxes, in order,
// and then the main window with the quiz title as its caption. Each player
// is then closed the normal way and must end with exit code 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/package_load.h"
#include "player_harness.h"

namespace e2e {
namespace {

struct StartCase {
  const char* exe;
  std::vector<std::string> boxes;  // texts of the expected message boxes, in order
  std::string caption;             // of the main window
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.exe; }

const char kTestQuizTitle[] = "Nom du velbo";
const char kTwoAnswersTitle[] = "Quiz d'essai \xE0 deux r\xE9ponses";

const StartCase kStartCases[] = {
    {"velbo.exe", {kMessageTestQuiz}, kTestQuizTitle},
    {"capitales.exe", {}, "Capitales d'Europe"},
    {"velbo-test-plain.exe", {}, kTwoAnswersTitle},
    {"velbo-test-nocodes.exe", {"Erreur dans le d\xE9" "cryptage des codes"}, kTwoAnswersTitle},
    {"velbo-test-corrupt.exe", {"Erreur dans le d\xE9" "cryptage des reponses"}, kTestQuizTitle},
};

// Ids of the buttons a message box shows.
std::vector<int> VisibleButtonIds(HWND box) {
  std::vector<int> ids;
  for (HWND button : ChildrenOfClass(box, "Button")) {
    if (IsWindowVisible(button)) ids.push_back(GetDlgCtrlID(button));
  }
  return ids;
}

class PlayerStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PlayerStart, ShowsItsMessagesThenTheQuizWindowAndClosesCleanly) {
  const StartCase& c = GetParam();
  Player player(c.exe);
  ASSERT_TRUE(player.Start()) << player.error();

  for (const std::string& text : c.boxes) {
    SCOPED_TRACE("message box \"" + text + "\"");
    Player::Shown shown = player.WaitForBoxOrMainWindow();
    ASSERT_NE(shown.box, nullptr) << (shown.main_window != nullptr
                                          ? "the main window came first"
                                          : "nothing was shown");
    // The load speaks before any window of the quiz exists.
    EXPECT_EQ(player.FindMainWindow(), nullptr);
    EXPECT_EQ(MessageBoxText(shown.box), text);
    EXPECT_EQ(GetWindow(shown.box, GW_OWNER), nullptr);
    EXPECT_EQ(VisibleButtonIds(shown.box), std::vector<int>{IDOK});
    ASSERT_TRUE(PressOk(shown.box));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(shown.box); }, kStepTimeoutMs));
  }

  Player::Shown shown = player.WaitForBoxOrMainWindow();
  ASSERT_EQ(shown.box, nullptr) << "unexpected message box \"" << MessageBoxText(shown.box)
                                << "\"";
  ASSERT_NE(shown.main_window, nullptr) << "no main window";
  HWND main_window = player.WaitUntilReady();
  ASSERT_EQ(main_window, shown.main_window);
  EXPECT_TRUE(player.MessageBoxes().empty());
  EXPECT_EQ(WindowText(main_window), c.caption);

  DWORD exit_code = 1;
  ASSERT_TRUE(player.Close(&exit_code)) << "the player did not end after WM_CLOSE";
  EXPECT_EQ(exit_code, 0u);
}

std::string CaseName(const ::testing::TestParamInfo<StartCase>& info) {
  std::string name = info.param.exe;
  name = name.substr(0, name.find('.'));
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerStart, ::testing::ValuesIn(kStartCases), CaseName);

}  // namespace
}  // namespace e2e

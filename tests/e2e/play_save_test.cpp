// The answers file of a real player (tests/win/quizzes/play_save.toml, two
// questions of one answer): what "Sauver", F2, closing and the end of the
// session write, what the next start in the same folder restores, whatever
// the line endings, and that a save which cannot be written keeps the old
// file and says so, or, on closing, lets the player keep the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "player_harness.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

const char kExe[] = "velbo-q-play_save.exe";
const char kAnswers[] = "velbo-q-play_save.txt";
const char kTemp[] = "velbo-q-play_save.txt.tmp";
const char kSaveFailed[] =
    "Impossible d'enregistrer les r\xE9ponses : le fichier velbo-q-play_save.txt n'a pas pu "
    "\xEAtre \xE9" "crit.";

class PlaySave : public ::testing::Test {
 protected:
  PlaySave() : player_(kExe) {}

  void StartPlayer() {
    ASSERT_TRUE(player_.Start()) << player_.error();
    main_ = player_.WaitUntilReady();
    ASSERT_NE(main_, nullptr) << "the player did not come up";
    ASSERT_TRUE(FindPanels(main_, &panels_));
  }

  HWND Box(int b) const { return GetDlgItem(panels_.page, AnswerBoxId(b)); }
  std::string Verdict(int b) const { return WindowText(GetDlgItem(panels_.page, VerdictId(b))); }
  std::string Score() const { return WindowText(GetDlgItem(panels_.header, kScoreId)); }
  std::optional<std::string> Answers() const { return player_.ReadWorkingFile(kAnswers); }

  // A press of "Sauver", posted: its handler may open a modal message box.
  void PressSave() {
    HWND button = GetDlgItem(panels_.header, kSaveButtonId);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(PostMessageA(button, BM_CLICK, 0, 0));
  }

  // The player's message box once it shows, or null.
  HWND WaitForMessageBox() {
    HWND box = nullptr;
    WaitUntil(
        [&] {
          for (HWND shown : player_.MessageBoxes()) {
            if (IsWindowVisible(shown)) box = shown;
          }
          return box != nullptr;
        },
        kStepTimeoutMs);
    return box;
  }

  // The save's message box, checked and closed.
  void ExpectSaveFailedMessage() {
    HWND box = WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no message about the failed save";
    EXPECT_EQ(MessageBoxText(box), kSaveFailed);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    std::vector<int> buttons;
    for (HWND button : ChildrenOfClass(box, "Button")) {
      if (IsWindowVisible(button)) buttons.push_back(GetDlgCtrlID(button));
    }
    EXPECT_EQ(buttons, std::vector<int>{IDOK});
    ASSERT_TRUE(PressOk(box));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
  }

  Player player_;
  HWND main_ = nullptr;
  Panels panels_;
};

TEST_F(PlaySave, SauverAndF2WriteOneLinePerBoxAndReplaceTheFile) {
  StartPlayer();
  EXPECT_EQ(player_.AnswersFileName(), kAnswers);
  EXPECT_FALSE(Answers().has_value()) << "nothing is written before a save";

  ASSERT_TRUE(SetText(Box(1), "Paris"));
  PressSave();
  ASSERT_TRUE(Settle(Box(1)));
  EXPECT_EQ(Answers(), std::string("Paris\r\n\r\n"));

  // Saving again replaces the file; bars and spaces are kept, and a line
  // break that a box was given ends its line.
  ASSERT_TRUE(SetText(Box(1), " a|b "));
  ASSERT_TRUE(SetText(Box(2), "Rome\r\nVenise"));
  PressSave();
  ASSERT_TRUE(Settle(Box(1)));
  EXPECT_EQ(Answers(), std::string(" a|b \r\nRome\r\n"));

  ASSERT_TRUE(TypeAndPress(Box(2), "Milan", VK_F2));
  EXPECT_EQ(Answers(), std::string(" a|b \r\nMilan\r\n"));
  EXPECT_FALSE(player_.ReadWorkingFile(kTemp).has_value()) << "the new file is left behind";
  EXPECT_TRUE(player_.MessageBoxes().empty());
}

TEST_F(PlaySave, ClosingSavesAndTheNextStartRestoresAnswersVerdictsAndScore) {
  StartPlayer();
  ASSERT_TRUE(TypeAndPress(Box(1), "paris", VK_RETURN));
  ASSERT_TRUE(SetText(Box(2), "Roma"));  // not graded before the close
  DWORD exit_code = 1;
  ASSERT_TRUE(player_.Close(&exit_code));
  EXPECT_EQ(exit_code, 0u);
  EXPECT_EQ(Answers(), std::string("paris\r\nRoma\r\n"));

  StartPlayer();
  EXPECT_EQ(WindowText(Box(1)), "paris");
  EXPECT_EQ(WindowText(Box(2)), "Roma");
  EXPECT_EQ(Verdict(1), "BRAVO");
  EXPECT_EQ(Verdict(2), "Quasiment");
  EXPECT_EQ(Score(), " 1 / 2");
  EXPECT_EQ(WindowText(GetDlgItem(panels_.header, kCodeBoxId)), "UN");
}

// A file whose lines end with LF alone or CR alone, as an editor or a copy
// may leave it, still gives each box its line; the next save writes CR LF.
TEST_F(PlaySave, EveryLineEndingGivesEachBoxItsLine) {
  const struct {
    const char* what;
    const char* file;
  } cases[] = {
      {"LF", "paris\nRome\n"},
      {"CR", "paris\rRome\r"},
      {"mixed, no final ending", "paris\r\nRome"},
      {"LF, then CR LF", "paris\nRome\r\n"},
  };
  ASSERT_TRUE(player_.PrepareFolder()) << player_.error();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(player_.WriteWorkingFile(kAnswers, c.file));
    StartPlayer();
    EXPECT_EQ(WindowText(Box(1)), "paris");
    EXPECT_EQ(WindowText(Box(2)), "Rome");
    EXPECT_EQ(Score(), " 2 / 2");
    DWORD exit_code = 1;
    ASSERT_TRUE(player_.Close(&exit_code));
    EXPECT_EQ(Answers(), std::string("paris\r\nRome\r\n"));
  }
}

// A log-off or a shutdown ends the player without WM_CLOSE: it says yes to
// the end of the session and saves the answers when it comes, without a
// word, even when the save cannot be written.
TEST_F(PlaySave, TheEndOfTheSessionSavesTheAnswers) {
  ASSERT_TRUE(player_.PrepareFolder()) << player_.error();
  for (bool obstacle : {false, true}) {
    SCOPED_TRACE(obstacle ? "the answers file's name taken by a folder" : "a plain folder");
    if (obstacle) {
      DeleteFileA((player_.working_folder() + kAnswers).c_str());
      ASSERT_TRUE(player_.MakeWorkingSubfolder(kAnswers));
    }
    StartPlayer();
    ASSERT_TRUE(SetText(Box(1), "Lyon"));
    DWORD_PTR may_end = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    kStepTimeoutMs, &may_end));
    EXPECT_EQ(may_end, static_cast<DWORD_PTR>(TRUE));
    DWORD_PTR ignored = 0;
    ASSERT_TRUE(SendMessageTimeoutA(main_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                    kStepTimeoutMs, &ignored))
        << "the player waits for an answer at the end of the session";
    if (obstacle) {
      EXPECT_TRUE(player_.MessageBoxes().empty());
      ASSERT_TRUE(player_.RemoveWorkingSubfolder(kAnswers));
    } else {
      EXPECT_EQ(Answers(), std::string("Lyon\r\n\r\n"));
    }
    player_.Kill();  // as the system ends the session
  }
}

// Closing when the answers cannot be written asks, in French, whether to
// close anyway. "Non" keeps the player open with every answer in place;
// "Oui" closes it.
TEST_F(PlaySave, AFailedSaveOnClosingLetsThePlayerKeepTheWindow) {
  ASSERT_TRUE(player_.PrepareFolder()) << player_.error();
  ASSERT_TRUE(player_.MakeWorkingSubfolder(kAnswers));
  StartPlayer();
  ASSERT_TRUE(TypeAndPress(Box(1), "paris", VK_RETURN));

  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDNO ? "Non" : "Oui");
    ASSERT_TRUE(PostMessageA(main_, WM_CLOSE, 0, 0));
    HWND box = WaitForMessageBox();
    ASSERT_NE(box, nullptr) << "no question about closing anyway";
    EXPECT_EQ(MessageBoxText(box),
              std::string(kSaveFailed) +
                  "\n\nFermer quand m\xEAme ? Les r\xE9ponses tap\xE9" "es depuis le dernier "
                  "enregistrement seront perdues.");
    EXPECT_EQ(WindowText(GetDlgItem(box, IDYES)), "&Oui");
    EXPECT_EQ(WindowText(GetDlgItem(box, IDNO)), "&Non");
    ASSERT_TRUE(PostMessageA(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(box, answer))));
    if (answer == IDNO) {
      ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
      ASSERT_TRUE(Sync(main_));
      EXPECT_TRUE(player_.Running());
      EXPECT_TRUE(IsWindowVisible(main_));
      EXPECT_EQ(WindowText(Box(1)), "paris");
      EXPECT_EQ(Verdict(1), "BRAVO");
    } else {
      DWORD exit_code = 1;
      EXPECT_TRUE(player_.WaitForExit(kStepTimeoutMs, &exit_code));
      EXPECT_EQ(exit_code, 0u);
    }
  }
}

// Everything runs as root here, so file permissions cannot stop a write; a
// folder that holds the name of the file to write does.
struct FailedSaveCase {
  const char* what;
  const char* folder;      // made in the working folder before the start
  bool read_only_answers;  // the old answers file marked read-only
};

void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.what; }

class PlaySaveFailure : public PlaySave,
                        public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(PlaySaveFailure, KeepsTheOldFileAndTellsThePlayer) {
  const FailedSaveCase& c = GetParam();
  const std::string old_file = "Ancien\r\nFichier|\r\n";
  ASSERT_TRUE(player_.PrepareFolder()) << player_.error();
  const std::string folder = c.folder != nullptr ? c.folder : "";
  const std::string answers_path = player_.working_folder() + kAnswers;
  if (!folder.empty()) {
    ASSERT_TRUE(player_.MakeWorkingSubfolder(folder));
  }
  if (folder != kAnswers) {
    ASSERT_TRUE(player_.WriteWorkingFile(kAnswers, old_file));
  }
  if (c.read_only_answers) {
    ASSERT_TRUE(SetFileAttributesA(answers_path.c_str(), FILE_ATTRIBUTE_READONLY));
  }
  StartPlayer();

  ASSERT_TRUE(SetText(Box(1), "Nouveau"));
  PressSave();
  ExpectSaveFailedMessage();
  ASSERT_TRUE(TypeAndPress(Box(2), "Autre", VK_F2));
  ExpectSaveFailedMessage();

  if (folder == kAnswers) {
    EXPECT_TRUE(GetFileAttributesA(answers_path.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  } else {
    EXPECT_EQ(Answers(), old_file) << "the old answers must stay as they were";
  }
  if (folder != kTemp) {
    EXPECT_FALSE(player_.ReadWorkingFile(kTemp).has_value()) << "the new file is left behind";
  }

  // Once the obstacle is gone, closing saves as usual.
  if (c.read_only_answers) {
    ASSERT_TRUE(SetFileAttributesA(answers_path.c_str(), FILE_ATTRIBUTE_NORMAL));
  }
  if (!folder.empty()) {
    ASSERT_TRUE(player_.RemoveWorkingSubfolder(folder));
  }
  DWORD exit_code = 1;
  ASSERT_TRUE(player_.Close(&exit_code));
  EXPECT_EQ(Answers(), std::string("Nouveau\r\nAutre\r\n"));
}

const FailedSaveCase kFailedSaves[] = {
    {"the new file's name taken by a folder", kTemp, false},
    {"the answers file's name taken by a folder", kAnswers, false},
    {"the old answers file read-only", nullptr, true},
};

std::string FailedSaveName(const ::testing::TestParamInfo<FailedSaveCase>& info) {
  const char* names[] = {"NewFileNameTaken", "AnswersFileNameTaken", "ReadOnlyAnswersFile"};
  return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(PlayObstacles, PlaySaveFailure, ::testing::ValuesIn(kFailedSaves),
                         FailedSaveName);

}  // namespace
}  // namespace e2e

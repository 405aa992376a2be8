// The answers file the real player writes for a set of answers, byte for
// byte: the fixture tests/data/play/play_verdicts.answers.txt, which the web
// page made of the same quiz must save for the same texts (its browser test
// reads the same files), and which the player reads back into its boxes.
#include <gtest/gtest.h>

#include <string>

#include "atelier_harness.h"
#include "play_table.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"
#include "resources/page_ids.h"

namespace e2e {
namespace {

const char kExe[] = "velbo-q-play_verdicts.exe";
const char kAnswers[] = "velbo-q-play_verdicts.txt";

std::string Fixture() {
  return ReadWholeFile(WidePath(DriverFolder() + "play-data\\play_verdicts.answers.txt")).value_or("(missing)");
}

class PlayAnswersFile : public PlayerTest {
 protected:
  HWND Box(int b) const { return GetDlgItem(panels_.page, AnswerBoxId(b)); }
};

TEST_F(PlayAnswersFile, WritesTheSameBytesAsTheFixtureAndReadsThemBack) {
  PlayTable table;
  std::string error;
  ASSERT_TRUE(ReadPlayTable("play_verdicts.answers.tsv", &table, &error)) << error;
  const int box = table.Column("box"), typed = table.Column("typed");
  ASSERT_GE(box, 0);
  ASSERT_GE(typed, 0);

  StartPlayer(kExe);
  for (const PlayTable::Row& row : table.rows) {
    ASSERT_TRUE(SetText(Box(std::stoi(row.fields[box])), row.fields[typed])) << "line " << row.line;
  }
  ASSERT_TRUE(PostMessageA(GetDlgItem(panels_.header, kSaveButtonId), BM_CLICK, 0, 0));
  ASSERT_TRUE(WaitUntil([&] { return player_->ReadWorkingFile(kAnswers).has_value(); }, kStepTimeoutMs));
  EXPECT_EQ(player_->ReadWorkingFile(kAnswers).value_or(""), Fixture());
  DWORD exit_code = 1;
  ASSERT_TRUE(player_->Close(&exit_code));

  // The fixture, as the page saves it, read back by the player.
  ASSERT_TRUE(player_->WriteWorkingFile(kAnswers, Fixture()));
  ASSERT_TRUE(player_->Start()) << player_->error();
  main_ = player_->WaitUntilReady();
  ASSERT_NE(main_, nullptr);
  ASSERT_TRUE(FindPanels(main_, &panels_));
  for (const PlayTable::Row& row : table.rows) {
    EXPECT_EQ(WindowText(Box(std::stoi(row.fields[box]))), row.fields[typed]) << "line " << row.line;
  }
}

}  // namespace
}  // namespace e2e

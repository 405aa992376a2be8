// Answering in a real player: the verdict each typed answer gets when Enter
// is pressed or the box is left, the score and code that follow, F1, two
// answers per question, and the notes a right question shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "play_table.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

const char kRight[] = "BRAVO";
const char kWrong[] = "FAUX";
const char kUnanswered[] = "?";

// A player started and ready, with its two panels.
class PlayAnswers : public PlayerTest {
 protected:

  HWND Box(int b) const { return GetDlgItem(panels_.page, AnswerBoxId(b)); }
  std::string Verdict(int b) const { return WindowText(GetDlgItem(panels_.page, VerdictId(b))); }
  std::string BoxText(int b) const { return WindowText(Box(b)); }
  bool NoteShown(int q) const {
    HWND note = GetDlgItem(panels_.page, NoteId(q));
    return note != nullptr && IsWindowVisible(note);
  }
  std::string Score() const { return WindowText(GetDlgItem(panels_.header, kScoreId)); }
  std::string Code() const { return WindowText(GetDlgItem(panels_.header, kCodeBoxId)); }

  // Types `text` into box b and presses Enter there.
  void Answer(int b, const std::string& text) {
    HWND box = Box(b);
    ASSERT_NE(box, nullptr) << "no answer box " << b;
    ASSERT_TRUE(TypeAndPress(box, text, VK_RETURN));
  }

  // With VELBO_E2E_SHOTS set to a folder, keeps a picture of the window,
  // widened so that the whole width of the page shows.
  void KeepScreenshot(const std::string& name) {
    const char* folder = std::getenv("VELBO_E2E_SHOTS");
    if (folder == nullptr || *folder == '\0') return;
    ASSERT_TRUE(SetWindowPos(main_, nullptr, 0, 0, 960, 420, SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_TRUE(Sync(main_));
    ASSERT_TRUE(RedrawWindow(main_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN |
                                                          RDW_UPDATENOW));
    EXPECT_TRUE(SaveScreenshot(ScreenBox(main_), std::string(folder) + "\\" + name + ".bmp"));
  }

  // Plays the steps of a table of tests/data/play/ (play_table.h) in the
  // started player, one row at a time: types the row's answer into its box
  // and presses Enter, then checks what its other columns give: the box's
  // verdict, the score, the code, the questions of `questions` whose notes
  // show.
  void PlaySteps(const std::string& name, int questions) {
    e2e::PlayTable table;
    std::string error;
    ASSERT_TRUE(ReadPlayTable(name, &table, &error)) << error;
    for (const std::string& column : table.columns) {
      const bool known = column == "box" || column == "typed" || column == "verdict" ||
                         column == "score" || column == "code" || column == "notes";
      EXPECT_TRUE(known) << name << ": no test reads a column " << column;
    }
    const int box = table.Column("box");
    const int typed = table.Column("typed");
    const int verdict = table.Column("verdict");
    const int score = table.Column("score");
    const int code = table.Column("code");
    const int notes = table.Column("notes");
    ASSERT_TRUE(box >= 0 && typed >= 0) << name << ": a table names the box and the typed text";
    for (const e2e::PlayTable::Row& row : table.rows) {
      const std::vector<std::string>& field = row.fields;
      SCOPED_TRACE(name + ":" + std::to_string(row.line) + ": box " + field[box] + " \"" +
                   field[typed] + "\"");
      const int b = std::atoi(field[box].c_str());
      ASSERT_EQ(std::to_string(b), field[box]) << "not a box number";
      Answer(b, field[typed]);
      if (verdict >= 0) {
        EXPECT_EQ(Verdict(b), field[verdict]);
      }
      if (score >= 0) {
        EXPECT_EQ(Score(), field[score]);
      }
      if (code >= 0) {
        EXPECT_EQ(Code(), field[code]);
      }
      if (notes >= 0) {
        std::istringstream numbers(field[notes]);
        std::vector<bool> shown(questions + 1, false);
        for (int q; numbers >> q;) {
          ASSERT_TRUE(q >= 1 && q <= questions) << "no question " << q;
          shown[q] = true;
        }
        ASSERT_TRUE(numbers.eof()) << "the notes column holds question numbers";
        for (int q = 1; q <= questions; ++q) EXPECT_EQ(NoteShown(q), shown[q]) << "note " << q;
      }
    }
  }
};

// One question per verdict text (tests/win/quizzes/play_verdicts.toml),
// answered one after the other as tests/data/play/play_verdicts.tsv says;
// the score counts the "BRAVO" boxes.
TEST_F(PlayAnswers, EnterGradesTheBoxAndTheScoreAndCodeFollow) {
  StartPlayer("velbo-q-play_verdicts.exe");
  for (int b = 1; b <= 11; ++b) EXPECT_EQ(Verdict(b), kUnanswered) << "box " << b;
  EXPECT_EQ(Score(), " 0 / 11");
  EXPECT_EQ(Code(), "");

  PlaySteps("play_verdicts.tsv", 11);
  // Put every colour on screen once more for the picture.
  Answer(10, "OUI");
  KeepScreenshot("play_verdicts");
}

TEST_F(PlayAnswers, LeavingABoxGradesItAndEnteringOneSelectsItsText) {
  StartPlayer("velbo-q-play_verdicts.exe");
  ASSERT_TRUE(MoveFocus(Box(1)));
  ASSERT_TRUE(SetText(Box(1), "paris"));
  ASSERT_TRUE(SetText(Box(2), "Rome"));
  ASSERT_TRUE(Settle(Box(1)));
  EXPECT_EQ(Verdict(1), kUnanswered) << "graded before the box was left";

  ASSERT_TRUE(MoveFocus(Box(2)));
  EXPECT_EQ(Verdict(1), kRight);
  EXPECT_EQ(Score(), " 1 / 11");
  DWORD_PTR selection = 0;
  ASSERT_TRUE(SendMessageTimeoutA(Box(2), EM_GETSEL, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &selection));
  EXPECT_EQ(LOWORD(selection), 0);
  EXPECT_EQ(HIWORD(selection), 4) << "the whole text is selected";

  ASSERT_TRUE(MoveFocus(Box(3)));
  EXPECT_EQ(Verdict(2), kRight);
  EXPECT_EQ(Score(), " 2 / 11");
  EXPECT_EQ(Code(), "DEUX");
}

TEST_F(PlayAnswers, F1TriesTheTextInEveryBoxNotYetRight) {
  StartPlayer("velbo-q-play_verdicts.exe");
  Answer(2, "Rome");
  ASSERT_TRUE(MoveFocus(Box(3)));
  ASSERT_TRUE(TypeAndPress(Box(3), "PARIS", VK_F1));

  EXPECT_EQ(BoxText(2), "Rome") << "a right box keeps its text";
  const char* verdicts[] = {kRight, kRight, kRight, kRight, kRight, kWrong,
                            kWrong, kWrong, kWrong, kWrong, kWrong};
  for (int b = 1; b <= 11; ++b) {
    if (b != 2) {
      EXPECT_EQ(BoxText(b), "PARIS") << "box " << b;
    }
    EXPECT_EQ(Verdict(b), verdicts[b - 1]) << "box " << b;
  }
  EXPECT_EQ(Score(), " 5 / 11");
  EXPECT_EQ(Code(), "CINQ");
  EXPECT_EQ(FocusOf(Box(3)), Box(3)) << "the focus comes back to the box of F1";

  // F1 in an empty box empties every box not yet right.
  Answer(10, "oui");
  ASSERT_TRUE(MoveFocus(Box(6)));
  ASSERT_TRUE(TypeAndPress(Box(6), "", VK_F1));
  for (int b = 1; b <= 11; ++b) {
    bool right = b <= 5 || b == 10;
    EXPECT_EQ(Verdict(b), right ? kRight : kUnanswered) << "box " << b;
    if (!right) {
      EXPECT_EQ(BoxText(b), "") << "box " << b;
    }
  }
  EXPECT_EQ(Score(), " 6 / 11");
}

// Notes follow the question, with two answers per question
// (tests/win/quizzes/play_pairs.toml, steps in tests/data/play/play_pairs.tsv):
// a question counts, and shows its note, only once both of its boxes are
// right.
TEST_F(PlayAnswers, WithTwoAnswersAQuestionCountsOnceBothAreRight) {
  StartPlayer("velbo-q-play_pairs.exe");
  EXPECT_EQ(Score(), " 0 / 2");
  PlaySteps("play_pairs.tsv", 2);
  EXPECT_EQ(Code(), "UN");
}

// A right answer completes its question and shows its note whatever the
// spaces around it and the case of its letters, as the score counts it; a
// wrong answer hides the note (tests/win/quizzes/play_notes.toml, steps in
// tests/data/play/play_notes.tsv).
TEST_F(PlayAnswers, ARightAnswerShowsItsNoteWhateverItsSpacesAndAWrongOneHidesIt) {
  StartPlayer("velbo-q-play_notes.exe");
  PlaySteps("play_notes.tsv", 3);
}

// Under "all notes at the end" (tests/win/quizzes/play_reveal.toml) the
// notes wait for the last right answer, then appear together; a wrong
// answer hides its own question's note and the reveal comes again.
TEST_F(PlayAnswers, AllNotesAppearTogetherOnceEveryAnswerIsRight) {
  StartPlayer("velbo-q-play_reveal.exe");
  struct Step {
    int box;
    const char* typed;
    bool notes[3];
  } steps[] = {
      {1, "Paris", {false, false, false}},
      {2, "Rome", {false, false, false}},
      {3, "Berlin", {true, true, true}},
      {2, "Roma", {true, false, true}},
      {2, "Rome", {true, true, true}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("box ") + std::to_string(step.box) + " \"" + step.typed + "\"");
    Answer(step.box, step.typed);
    for (int q = 1; q <= 3; ++q) EXPECT_EQ(NoteShown(q), step.notes[q - 1]) << "note " << q;
  }
  EXPECT_EQ(Score(), " 3 / 3");
  EXPECT_EQ(Code(), "TROIS");
}

}  // namespace
}  // namespace e2e

// Answering in a real player: the verdict each typed answer gets when Enter
// is pressed or the box is left, the score and code that follow, F1, two
// answers per question, and the notes a right question shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "resources/page_ids.h"
#include "player_harness.h"
#include "player_test.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

const char kRight[] = "BRAVO";
const char kWrong[] = "FAUX";
const char kUnanswered[] = "?";
const char kNoCode[] = "      ";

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

};

struct AnswerStep {
  int box;
  const char* typed;
  const char* verdict;
  const char* score;
  const char* code;
};

void PrintTo(const AnswerStep& step, std::ostream* out) {
  *out << "box " << step.box << " \"" << step.typed << "\"";
}

// One question per verdict text (tests/win/quizzes/play_verdicts.toml),
// answered one after the other; the score counts the "BRAVO" boxes.
TEST_F(PlayAnswers, EnterGradesTheBoxAndTheScoreAndCodeFollow) {
  StartPlayer("velbo-q-play_verdicts.exe");
  for (int b = 1; b <= 11; ++b) EXPECT_EQ(Verdict(b), kUnanswered) << "box " << b;
  EXPECT_EQ(Score(), " 0 / 11");
  EXPECT_EQ(Code(), "");

  const AnswerStep steps[] = {
      {1, "paris", kRight, " 1 / 11", "UN"},
      {2, "Londres", kWrong, " 1 / 11", "UN"},
      {3, "Piras", "Anagramme", " 1 / 11", "UN"},
      {4, "Pari", "Quasiment", " 1 / 11", "UN"},
      {5, "Parisss", "Presque", " 1 / 11", "UN"},
      {6, "Constantin", "Trop court", " 1 / 11", "UN"},
      {7, "Constant", "Pas loin", " 1 / 11", "UN"},
      {8, "Constantinople est grande", "Trop long", " 1 / 11", "UN"},
      {9, "Saint-Pierre-et-Mikelonne", "y a de l'id\xE9" "e", " 1 / 11", "UN"},
      {10, "OUI", kRight, " 2 / 11", "DEUX"},
      {11, "Berlin", kRight, " 3 / 11", "TROIS"},
      {11, "", kUnanswered, " 2 / 11", "DEUX"},
      {1, "  paris  ", kRight, " 2 / 11", "DEUX"},
      {10, "Non", kWrong, " 1 / 11", "UN"},
      {1, "Rome", kWrong, " 0 / 11", kNoCode},
      {1, "Paris", kRight, " 1 / 11", "UN"},
  };
  for (const AnswerStep& step : steps) {
    SCOPED_TRACE(::testing::PrintToString(step));
    Answer(step.box, step.typed);
    EXPECT_EQ(Verdict(step.box), step.verdict);
    EXPECT_EQ(Score(), step.score);
    EXPECT_EQ(Code(), step.code);
  }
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
// (tests/win/quizzes/play_pairs.toml): a question counts, and shows its
// note, only once both of its boxes are right.
TEST_F(PlayAnswers, WithTwoAnswersAQuestionCountsOnceBothAreRight) {
  StartPlayer("velbo-q-play_pairs.exe");
  struct Step {
    int box;
    const char* typed;
    const char* verdict;
    const char* score;
    bool note_1, note_2;
  } steps[] = {
      {1, "paris", kRight, " 0 / 2", false, false},
      {2, "France", kRight, " 1 / 2", true, false},
      {4, "Italie", kRight, " 1 / 2", true, false},
      {3, "Rome", kRight, " 2 / 2", true, true},
      {2, "Espagne", kWrong, " 1 / 2", false, true},
  };
  EXPECT_EQ(Score(), " 0 / 2");
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("box ") + std::to_string(step.box) + " \"" + step.typed + "\"");
    Answer(step.box, step.typed);
    EXPECT_EQ(Verdict(step.box), step.verdict);
    EXPECT_EQ(Score(), step.score);
    EXPECT_EQ(NoteShown(1), step.note_1);
    EXPECT_EQ(NoteShown(2), step.note_2);
  }
  EXPECT_EQ(Code(), "UN");
}

// A right answer completes its question and shows its note whatever the
// spaces around it and the case of its letters, as the score counts it; a
// wrong answer hides the note (tests/win/quizzes/play_notes.toml).
TEST_F(PlayAnswers, ARightAnswerShowsItsNoteWhateverItsSpacesAndAWrongOneHidesIt) {
  StartPlayer("velbo-q-play_notes.exe");
  struct Step {
    int box;
    const char* typed;
    const char* verdict;
    const char* score;
    bool note;
  } steps[] = {
      // Spaces around: "BRAVO", a point and the note.
      {1, "  paris ", kRight, " 1 / 3", true},
      // The same verdict again: nothing changes.
      {1, "PARIS", kRight, " 1 / 3", true},
      {1, "Pari", "Quasiment", " 0 / 3", false},
      {1, "PARIS", kRight, " 1 / 3", true},
      {1, "Rome", kWrong, " 0 / 3", false},
      // A short answer follows the same rule.
      {3, "oui ", kRight, " 1 / 3", true},
      {3, "non", kWrong, " 0 / 3", false},
      {3, " OUI", kRight, " 1 / 3", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("box ") + std::to_string(step.box) + " \"" + step.typed + "\"");
    Answer(step.box, step.typed);
    EXPECT_EQ(Verdict(step.box), step.verdict);
    EXPECT_EQ(Score(), step.score);
    EXPECT_EQ(NoteShown(step.box), step.note);
  }
  EXPECT_FALSE(NoteShown(2));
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

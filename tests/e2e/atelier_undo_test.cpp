// Undo and redo in the real Atelier, through its Édition menu's commands:
// every change to the quiz is a step (a field typed into, a question added,
// moved, deleted), undo puts the quiz back and selects the question and the
// field of the change, redo does it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atelier/atelier_ids.h"
#include "atelier_harness.h"

namespace e2e {
namespace {

// The answers of the question list, row by row, joined by commas.
std::string Answers(Atelier& atelier) {
  std::string out;
  for (int r = 0; r < atelier.Rows(IDC_QUESTIONS); ++r) out += atelier.Cell(IDC_QUESTIONS, r, 2) + ",";
  return out;
}

TEST(AtelierUndo, UndoesAndRedoesTypingAddingMovingAndDeleting) {
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  ASSERT_TRUE(atelier.Start()) << atelier.error();
  ASSERT_TRUE(MoveFocus(atelier.Control(IDC_ANSWER1)));
  ASSERT_TRUE(atelier.TypeKeys(IDC_ANSWER1, L"Paris"));
  ASSERT_TRUE(atelier.Click(IDC_ADD));
  ASSERT_TRUE(atelier.Settle());
  ASSERT_TRUE(atelier.TypeKeys(IDC_ANSWER1, L"Rome"));
  ASSERT_TRUE(atelier.Command(IDM_MOVE_UP));
  ASSERT_TRUE(atelier.Settle());
  ASSERT_TRUE(atelier.Click(IDC_DELETE));
  ASSERT_TRUE(atelier.Settle());
  ASSERT_EQ(Answers(atelier), "Paris,");

  const struct {
    int command;
    const char* answers;
    int selected;   // the row of the question selected
    int focus;      // the control that has the focus
    const char* answer1;
  } steps[] = {
      {IDM_UNDO, "Rome,Paris,", 0, IDC_QUESTIONS, "Rome"},  // the deletion
      {IDM_UNDO, "Paris,Rome,", 1, IDC_QUESTIONS, "Rome"},  // the move
      {IDM_UNDO, "Paris,,", 1, IDC_ANSWER1, ""},             // "Rome", typed in one go
      {IDM_UNDO, "Paris,", 0, IDC_QUESTIONS, "Paris"},       // the added question
      {IDM_UNDO, ",", 0, IDC_ANSWER1, ""},                   // "Paris"
      {IDM_REDO, "Paris,", 0, IDC_ANSWER1, "Paris"},
      {IDM_REDO, "Paris,,", 1, IDC_QUESTIONS, ""},
      {IDM_REDO, "Paris,Rome,", 1, IDC_ANSWER1, "Rome"},
      {IDM_REDO, "Rome,Paris,", 0, IDC_QUESTIONS, "Rome"},
      {IDM_REDO, "Paris,", 0, IDC_QUESTIONS, "Paris"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.command == IDM_UNDO ? "undo to " : "redo to ") + s.answers);
    ASSERT_TRUE(atelier.Command(s.command));
    ASSERT_TRUE(atelier.Settle());
    EXPECT_EQ(Answers(atelier), s.answers);
    EXPECT_EQ(atelier.SelectedRow(IDC_QUESTIONS), s.selected);
    EXPECT_EQ(FocusOf(atelier.main()), atelier.Control(s.focus));
    EXPECT_EQ(atelier.Text(IDC_ANSWER1), s.answer1);
    EXPECT_EQ(atelier.Caption().rfind("*", 0), 0u) << atelier.Caption();
  }
  // Nothing more to redo: said on the message line.
  ASSERT_TRUE(atelier.Command(IDM_REDO));
  ASSERT_TRUE(atelier.Settle());
  EXPECT_EQ(atelier.Text(IDC_MESSAGE), "Rien \xE0 r\xE9tablir.");
  EXPECT_EQ(Answers(atelier), "Paris,");
  atelier.process().Kill();
}

}  // namespace
}  // namespace e2e

// The Atelier's form, apart from its windows: the one table of its fields,
// the geometry of a window that grows, scrolls and opens inside the work
// area, and undo and redo.
#include <gtest/gtest.h>

#include <set>

#include "atelier/atelier_ids.h"
#include "atelier/form_fields.h"
#include "atelier/form_layout.h"
#include "atelier/quiz_history.h"
#include "package/quiz_content.h"

namespace {

TEST(FormFields, OneRowPerControlAndEveryFieldReachable) {
  std::set<int> ids;
  for (const FormField& f : FormFields()) EXPECT_TRUE(ids.insert(f.id).second) << "two rows for " << f.id;
  // Every text of the document is edited in one control, and every field a
  // check may name has one to go to.
  for (TextField t : {TextField::kTitle, TextField::kAuthor, TextField::kExplanation, TextField::kAnswerLabel1,
                      TextField::kAnswerLabel2, TextField::kQuestionText, TextField::kAnswer1, TextField::kAnswer2,
                      TextField::kNote, TextField::kCodes}) {
    EXPECT_NE(ControlOfText(t), 0) << static_cast<int>(t);
  }
  for (QuizField q : {QuizField::kTitle, QuizField::kAuthor, QuizField::kExplanation, QuizField::kLayout,
                      QuizField::kNotes, QuizField::kColour, QuizField::kAnswerLabels, QuizField::kCode,
                      QuizField::kText, QuizField::kAnswer, QuizField::kAnswer2, QuizField::kNote,
                      QuizField::kPicture, QuizField::kAnswerPicture}) {
    ASSERT_NE(FieldOfCheck(q), nullptr) << static_cast<int>(q);
  }
  EXPECT_EQ(FieldOfCheck(QuizField::kClip)->id, IDC_PICTURE);
  EXPECT_EQ(FieldOfCheck(QuizField::kNone), nullptr);
}

TEST(FormFields, ShownByLayoutAndNotes) {
  const struct {
    std::uint32_t layout;
    int note_kind;
    int answers;
    std::set<int> shown;  // of these ids
  } cases[] = {
      {kLayoutText, kNoteNone, 1, {IDC_TEXT, IDC_ANSWER1}},
      {kLayoutPictures, kNoteTextAndPicture, 2,
       {IDC_ANSWER1, IDC_ANSWER2, IDC_LABEL1, IDC_NOTE, IDC_PICTURE, IDC_ANSWER_PICTURE, IDC_PREVIEW, IDC_TWO_ANSWERS}},
      {kLayoutAudio, kNoteText, 1, {IDC_ANSWER1, IDC_NOTE, IDC_PICTURE, IDC_TWO_ANSWERS}},
  };
  for (const auto& c : cases) {
    QuizSource quiz;
    quiz.layout = c.layout;
    quiz.note_kind = c.note_kind;
    quiz.answers_per_question = c.answers;
    const VisibleFields visible = VisibleFieldsOf(quiz);
    for (int id : {IDC_TEXT, IDC_ANSWER1, IDC_ANSWER2, IDC_LABEL1, IDC_NOTE, IDC_PICTURE, IDC_ANSWER_PICTURE,
                   IDC_PREVIEW, IDC_TWO_ANSWERS}) {
      EXPECT_EQ(FieldShown(*FieldOfControl(id), visible), c.shown.count(id) == 1)
          << "layout " << c.layout << ", control " << id;
    }
  }
}

TEST(FormLayout, GrowsScrollsAndOpensInsideTheWorkArea) {
  // A control grows and moves by quarters of what the form gained.
  const Box field{100, 50, 200, 20};
  EXPECT_EQ(GrownBox(field, Grow{2, 2, 0, 0}, Size{100, 60}).x, 150);
  EXPECT_EQ(GrownBox(field, Grow{2, 2, 0, 0}, Size{100, 60}).width, 250);
  EXPECT_EQ(GrownBox(field, Grow{0, 0, 4, 0}, Size{100, 60}).y, 110);
  EXPECT_EQ(GrownBox(field, Grow{0, 2, 0, 4}, Size{100, 60}).height, 80);

  // The checks keep to the bottom, at least their own height; a third of
  // any extra height is theirs.
  const Size form{846, 560}, checks{846, 110};
  ClientShare share = ShareClient(Size{1000, 900}, form, checks);
  EXPECT_EQ(share.checks.height, 110 + 230 / 3);
  EXPECT_EQ(share.checks.y + share.checks.height, 900);
  EXPECT_EQ(share.view.height, 900 - share.checks.height);
  share = ShareClient(Size{800, 400}, form, checks);
  EXPECT_EQ(share.checks.height, 110);
  EXPECT_EQ(share.view.height, 290);

  // A form larger than its view scrolls by the difference; a smaller one grows.
  FormFit fit = FitForm(Size{800, 290}, form);
  EXPECT_EQ(fit.scroll.width, 46);
  EXPECT_EQ(fit.scroll.height, 270);
  EXPECT_EQ(fit.grown.width, 0);
  fit = FitForm(Size{1200, 700}, form);
  EXPECT_EQ(fit.grown.width, 354);
  EXPECT_EQ(fit.grown.height, 140);
  EXPECT_EQ(fit.scroll.height, 0);

  // The window opens inside the work area, centred in it.
  const Box work{0, 0, 1366, 728};
  Box placed = PlaceInWorkArea(work, Size{986, 780});
  EXPECT_EQ(placed.height, 728);
  EXPECT_EQ(placed.y, 0);
  EXPECT_EQ(placed.x, (1366 - 986) / 2);
  placed = PlaceInWorkArea(Box{100, 40, 1820, 1000}, Size{846, 701});
  EXPECT_EQ(placed.x, 100 + (1820 - 846) / 2);
  EXPECT_EQ(placed.y, 40 + (1000 - 701) / 2);
}

QuizDocument ThreeQuestions() {
  QuizDocument doc = NewQuizDocument();
  SetFieldText(&doc, TextField::kAnswer1, "A");
  for (const char* answer : {"B", "C"}) {
    AddQuestion(&doc);
    SetFieldText(&doc, TextField::kAnswer1, answer);
  }
  return doc;
}

std::string Answers(const QuizDocument& doc) {
  std::string out;
  for (const QuizSourceQuestion& q : doc.quiz.questions) out += q.answer_1 + ",";
  return out;
}

TEST(QuizHistory, UndoAndRedoAcrossListActionsAndTyping) {
  QuizDocument doc = ThreeQuestions();
  QuizHistory history;
  std::uint32_t now = 1000;
  // Typed keys in one field within a second of each other are one step.
  SelectQuestion(&doc, 1);
  for (const char* typed : {"Be", "Ber", "Berl"}) {
    BeforeChange(&history, doc, HistoryPlace{1, IDC_ANSWER1}, true, now += 300);
    SetFieldText(&doc, TextField::kAnswer1, typed);
  }
  // A pause of more than a second starts another.
  BeforeChange(&history, doc, HistoryPlace{1, IDC_ANSWER1}, true, now += 1500);
  SetFieldText(&doc, TextField::kAnswer1, "Berlin");
  EndTyping(&history);
  BeforeChange(&history, doc, HistoryPlace{1, IDC_QUESTIONS}, false, now += 10);
  DeleteQuestion(&doc);
  BeforeChange(&history, doc, HistoryPlace{1, IDC_QUESTIONS}, false, now += 10);
  MoveQuestion(&doc, -1);
  ASSERT_EQ(Answers(doc), "C,A,");

  HistoryPlace place;
  const struct {
    bool undo;
    const char* answers;
    int selected;
    int control;  // where the step was made
  } steps[] = {
      {true, "A,C,", 1, IDC_QUESTIONS},         // the move
      {true, "A,Berlin,C,", 1, IDC_QUESTIONS},  // the delete: the question is back, selected
      {true, "A,Berl,C,", 1, IDC_ANSWER1},      // the typing after the pause
      {true, "A,B,C,", 1, IDC_ANSWER1},         // the first typing, whole
      {false, "A,Berl,C,", 1, IDC_ANSWER1},
      {false, "A,Berlin,C,", 1, IDC_ANSWER1},
      {false, "A,C,", 1, IDC_QUESTIONS},
      {false, "C,A,", 0, IDC_QUESTIONS},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::string(s.undo ? "undo to " : "redo to ") + s.answers);
    ASSERT_TRUE(s.undo ? Undo(&history, &doc, &place) : Redo(&history, &doc, &place));
    EXPECT_EQ(Answers(doc), s.answers);
    EXPECT_EQ(doc.selected, s.selected);
    EXPECT_EQ(place.control, s.control);
    EXPECT_TRUE(doc.dirty);
  }
  EXPECT_FALSE(Redo(&history, &doc, &place));
  // A new change ends what redo could do; nothing left to undo after a clear.
  Undo(&history, &doc, &place);
  BeforeChange(&history, doc, HistoryPlace{-1, IDC_TITLE}, true, now += 5000);
  SetFieldText(&doc, TextField::kTitle, "Capitales");
  EXPECT_FALSE(Redo(&history, &doc, &place));
  ClearHistory(&history);
  EXPECT_FALSE(Undo(&history, &doc, &place));
}

}  // namespace

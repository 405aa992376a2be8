// The Atelier's editing model: the question list, the limits as the user
// types, the refusal of characters the player cannot show, the dirty state,
// and what the forms show for each layout.
#include <gtest/gtest.h>

#include "atelier/quiz_document.h"
#include "package/quiz_content.h"

namespace {

// The answers of the questions, in order: what a list edit is seen by.
std::string Answers(const QuizDocument& doc) {
  std::string out;
  for (const QuizSourceQuestion& q : doc.quiz.questions) out += q.answer_1 + ",";
  return out;
}

QuizDocument ThreeQuestions() {
  QuizDocument doc = NewQuizDocument();
  EXPECT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "A").accepted);
  for (const char* answer : {"B", "C"}) {
    EXPECT_TRUE(AddQuestion(&doc));
    EXPECT_TRUE(SetFieldText(&doc, TextField::kAnswer1, answer).accepted);
  }
  doc.dirty = false;
  return doc;
}

TEST(AtelierDocument, NewQuizHasOneCleanQuestion) {
  const QuizDocument doc = NewQuizDocument();
  EXPECT_EQ(doc.quiz.questions.size(), 1u);
  EXPECT_EQ(doc.selected, 0);
  EXPECT_FALSE(doc.dirty);
  EXPECT_TRUE(doc.path.empty());
}

TEST(AtelierDocument, ListEdits) {
  const struct {
    const char* what;
    int select;
    bool (*edit)(QuizDocument*);
    bool done;
    const char* answers;
    int selected;
  } cases[] = {
      {"add after the selection", 0, AddQuestion, true, "A,,B,C,", 1},
      {"duplicate", 1, DuplicateQuestion, true, "A,B,B,C,", 2},
      {"delete in the middle", 1, DeleteQuestion, true, "A,C,", 1},
      {"delete the last", 2, DeleteQuestion, true, "A,B,", 1},
      {"move up", 2, [](QuizDocument* d) { return MoveQuestion(d, -1); }, true, "A,C,B,", 1},
      {"move down", 0, [](QuizDocument* d) { return MoveQuestion(d, +1); }, true, "B,A,C,", 1},
      {"move the first up", 0, [](QuizDocument* d) { return MoveQuestion(d, -1); }, false, "A,B,C,", 0},
      {"move the last down", 2, [](QuizDocument* d) { return MoveQuestion(d, +1); }, false, "A,B,C,", 2},
      {"delete with none selected", -1, DeleteQuestion, false, "A,B,C,", -1},
  };
  for (const auto& c : cases) {
    QuizDocument doc = ThreeQuestions();
    SelectQuestion(&doc, c.select);
    EXPECT_EQ(c.edit(&doc), c.done) << c.what;
    EXPECT_EQ(Answers(doc), c.answers) << c.what;
    EXPECT_EQ(doc.selected, c.selected) << c.what;
    EXPECT_EQ(doc.dirty, c.done) << c.what;
  }
  // Deleting every question leaves none selected; adding then starts again.
  QuizDocument doc = ThreeQuestions();
  while (DeleteQuestion(&doc)) {
  }
  EXPECT_EQ(doc.selected, -1);
  EXPECT_TRUE(AddQuestion(&doc));
  EXPECT_EQ(doc.selected, 0);
}

TEST(AtelierDocument, AtMost96Questions) {
  QuizDocument doc = NewQuizDocument();
  while (AddQuestion(&doc)) {
  }
  EXPECT_EQ(doc.quiz.questions.size(), 96u);
  EXPECT_FALSE(DuplicateQuestion(&doc));
  EXPECT_EQ(doc.quiz.questions.size(), 96u);
}

TEST(AtelierDocument, TypedTextsHeldToThePlayersLimits) {
  const struct {
    const char* what;
    std::uint32_t layout;
    TextField field;
    std::string typed;
    bool accepted;
    std::string held;     // Windows-1252, when accepted
    std::string message;  // UTF-8, when refused
  } cases[] = {
      {"French letters and the euro", kLayoutText, TextField::kTitle, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", true, "\xE9t\xE9 \x80", ""},
      {"259 bytes", kLayoutText, TextField::kNote, std::string(259, 'n'), true, std::string(259, 'n'), ""},
      {"260 bytes", kLayoutText, TextField::kNote, std::string(260, 'n'), false, "",
       "Ce champ prend 259 caract\xC3\xA8res au plus."},
      {"a long answer in the text layout", kLayoutText, TextField::kAnswer1, std::string(200, 'a'), true,
       std::string(200, 'a'), ""},
      {"a grid answer of 129", kLayoutPictures, TextField::kAnswer1, std::string(129, 'a'), false, "",
       "Ce champ prend 128 caract\xC3\xA8res au plus."},
      {"a check mark", kLayoutText, TextField::kAnswer1, "ok \xE2\x9C\x93", false, "",
       "Le caract\xC3\xA8re U+2713 '\xE2\x9C\x93' n'existe pas dans les textes du lecteur : il a "
       "\xC3\xA9t\xC3\xA9 refus\xC3\xA9."},
      {"a bar", kLayoutText, TextField::kQuestionText, "a | b", false, "",
       "Le lecteur ne garde ni '|' ni retour \xC3\xA0 la ligne dans ce champ."},
  };
  for (const auto& c : cases) {
    QuizDocument doc = NewQuizDocument();
    SetLayout(&doc, static_cast<int>(c.layout));
    doc.dirty = false;
    const EditResult result = SetFieldText(&doc, c.field, c.typed);
    EXPECT_EQ(result.accepted, c.accepted) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_EQ(doc.dirty, c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(FieldText(doc, c.field), std::string(c.typed)) << c.what;
    }
    if (c.accepted && c.field == TextField::kTitle) {
      EXPECT_EQ(doc.quiz.title, c.held) << c.what;
    }
  }
  // The same text again changes nothing.
  QuizDocument doc = NewQuizDocument();
  EXPECT_TRUE(SetFieldText(&doc, TextField::kAuthor, "").accepted);
  EXPECT_FALSE(doc.dirty);
  EXPECT_EQ(FieldLimit(doc, TextField::kAnswer1), 259);
  SetLayout(&doc, kLayoutVideo);
  EXPECT_EQ(FieldLimit(doc, TextField::kAnswer1), 128);
  EXPECT_EQ(FieldLimit(doc, TextField::kNote), 259);
}

TEST(AtelierDocument, CodesOnePerScore) {
  QuizDocument doc = ThreeQuestions();
  EXPECT_TRUE(SetCodesText(&doc, "UN\r\n\r\nTROIS | 3\r\n\r\n").accepted);
  EXPECT_EQ(doc.quiz.codes, (std::vector<std::string>{"UN", "", "TROIS | 3"}));
  EXPECT_EQ(CodesText(doc), "UN\r\n\r\nTROIS | 3");
  EXPECT_TRUE(doc.dirty);
  const EditResult refused = SetCodesText(&doc, "1\r\n2\r\n3\r\n4");
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(refused.message, "Il y a un code par score au plus : 3 pour ce quiz.");
  EXPECT_EQ(doc.quiz.codes.size(), 3u);
}

TEST(AtelierDocument, SecondAnswersSurviveTheTextLayout) {
  QuizDocument doc = NewQuizDocument();
  SetLayout(&doc, kLayoutPictures);
  SetTwoAnswers(&doc, true);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer2, "Seine").accepted);
  SetLayout(&doc, kLayoutText);
  EXPECT_EQ(doc.quiz.answers_per_question, 1);
  SetTwoAnswers(&doc, true);  // no second answer in the text layout
  EXPECT_EQ(doc.quiz.answers_per_question, 1);
  SetLayout(&doc, kLayoutPictures);
  SetTwoAnswers(&doc, true);
  EXPECT_EQ(FieldText(doc, TextField::kAnswer2), "Seine");
}

TEST(AtelierDocument, FieldsShownForEachLayoutAndNotes) {
  const struct {
    std::uint32_t layout;
    int note_kind;
    int answers;
    VisibleFields shown;  // text, two answers, answer2, note, picture, answer picture, clip
  } cases[] = {
      {kLayoutText, kNoteText, 1, {true, false, false, true, false, false, false}},
      {kLayoutText, kNoteNone, 1, {true, false, false, false, false, false, false}},
      {kLayoutPictures, kNoteTextAndPicture, 2, {false, true, true, true, true, true, false}},
      {kLayoutPictures, kNoteAnswerPicture, 1, {false, true, false, false, true, true, false}},
      {kLayoutPictures, kNoteWordCount, 1, {false, true, false, false, true, false, false}},
      {kLayoutAudio, kNoteTextAndPicture, 1, {false, true, false, true, false, false, true}},
      {kLayoutVideo, kNoteAllAtEnd, 2, {false, true, true, true, false, false, true}},
  };
  for (const auto& c : cases) {
    QuizSource quiz;
    quiz.layout = c.layout;
    quiz.note_kind = c.note_kind;
    quiz.answers_per_question = c.answers;
    const VisibleFields v = VisibleFieldsOf(quiz);
    const bool got[] = {v.question_text, v.two_answers, v.answer2, v.note, v.picture, v.answer_picture, v.clip};
    const bool want[] = {c.shown.question_text, c.shown.two_answers, c.shown.answer2, c.shown.note,
                         c.shown.picture, c.shown.answer_picture, c.shown.clip};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "layout " << c.layout << " notes " << c.note_kind << " field " << i;
  }
}

TEST(AtelierDocument, QuestionRows) {
  QuizDocument doc = NewQuizDocument();
  SetLayout(&doc, kLayoutPictures);
  SetTwoAnswers(&doc, true);
  SetFilePath(&doc, FileField::kPicture, "/tmp/images/loire.jpg");
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "Loire").accepted);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer2, "Atlantique").accepted);
  const QuestionRow row = QuestionRowOf(doc.quiz, 0);
  EXPECT_EQ(row.number, "1");
  EXPECT_EQ(row.shown, "loire.jpg");
  EXPECT_EQ(row.answers, "Loire / Atlantique");
}

}  // namespace

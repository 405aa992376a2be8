// The Atelier's editing model: the question list, the limits as the user
// types, the refusal of characters the player cannot show, the dirty state,
// and what the forms show for each layout.
#include <gtest/gtest.h>

#include "atelier/quiz_document.h"
#include "package/quiz_content.h"

namespace {

// The answers of the questions, in order: what a list edit is seen by.
std::string Answers(const QuizDocument& doc) {
  // Each answer is followed by a comma, so an empty answer shows as ",," between its neighbours.
  std::string out;
  for (const QuizSourceQuestion& q : doc.quiz.questions) out += q.answer_1 + ",";
  return out;
}

// The answers are A, B and C, each set after AddQuestion moved the selection to the new question.
// The dirty flag is cleared so a later check of dirty shows only what the tested edit did.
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

// Adding inserts an empty question after the selection and selects it. Deleting the last question
// selects the one now last. A move carries the selection with the question. An edit that cannot be
// done changes neither the list, the selection nor the dirty flag.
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
  // DeleteQuestion returns false once nothing is selected, which ends this loop when the list is
  // empty.
  while (DeleteQuestion(&doc)) {
  }
  EXPECT_EQ(doc.selected, -1);
  EXPECT_TRUE(AddQuestion(&doc));
  EXPECT_EQ(doc.selected, 0);
}

// AddQuestion stops at 96 questions, and DuplicateQuestion is refused there too.
TEST(AtelierDocument, AtMost96Questions) {
  QuizDocument doc = NewQuizDocument();
  while (AddQuestion(&doc)) {
  }
  EXPECT_EQ(doc.quiz.questions.size(), 96u);
  EXPECT_FALSE(DuplicateQuestion(&doc));
  EXPECT_EQ(doc.quiz.questions.size(), 96u);
}

// The texts come in as UTF-8 and are held in Windows-1252, so é becomes 0xE9 and the euro sign
// becomes 0x80. Lengths past FieldLimit are still accepted. A character the player cannot show, or
// a bar in a one-line field, is refused with a message and no change.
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
      // Past the player's limits: the edit boxes take no more, and a text
      // opened or pasted longer is kept for the checks to list.
      {"260 bytes", kLayoutText, TextField::kNote, std::string(260, 'n'), true, std::string(260, 'n'), ""},
      {"a long answer in the text layout", kLayoutText, TextField::kAnswer1, std::string(200, 'a'), true,
       std::string(200, 'a'), ""},
      {"a grid answer of 129", kLayoutPictures, TextField::kAnswer1, std::string(129, 'a'), true,
       std::string(129, 'a'), ""},
      {"a check mark", kLayoutText, TextField::kAnswer1, "ok \xE2\x9C\x93", false, "",
       "Le caract\xC3\xA8re U+2713 '\xE2\x9C\x93' n'existe pas dans les textes du lecteur : il a "
       "\xC3\xA9t\xC3\xA9 refus\xC3\xA9."},
      {"a bar", kLayoutText, TextField::kQuestionText, "a | b", false, "",
       "Le lecteur ne garde ni '|' ni retour \xC3\xA0 la ligne dans ce champ : le caract\xC3\xA8re a "
       "\xC3\xA9t\xC3\xA9 refus\xC3\xA9."},
  };
  for (const auto& c : cases) {
    QuizDocument doc = NewQuizDocument();
    // SetLayout comes before the flag is cleared, so the dirty check below sees only SetFieldText.
    SetLayout(&doc, static_cast<int>(c.layout));
    doc.dirty = false;
    const EditResult result = SetFieldText(&doc, c.field, c.typed);
    EXPECT_EQ(result.accepted, c.accepted) << c.what;
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_EQ(doc.dirty, c.accepted) << c.what;
    if (c.accepted) {
      // FieldText turns the held Windows-1252 text back into UTF-8, which must match what was
      // typed.
      EXPECT_EQ(FieldText(doc, c.field), std::string(c.typed)) << c.what;
    }
    if (c.accepted && c.field == TextField::kTitle) {
      EXPECT_EQ(doc.quiz.title, c.held) << c.what;
    }
  }
  // The same text again changes nothing.
  QuizDocument doc = NewQuizDocument();
  // A new document's author is already empty, so setting it empty again is accepted yet leaves the
  // document clean.
  EXPECT_TRUE(SetFieldText(&doc, TextField::kAuthor, "").accepted);
  EXPECT_FALSE(doc.dirty);
  EXPECT_EQ(FieldLimit(doc, TextField::kAnswer1), 259);
  SetLayout(&doc, kLayoutVideo);
  // Only answers take the 128 limit in the video layout. The note keeps 259.
  EXPECT_EQ(FieldLimit(doc, TextField::kAnswer1), 128);
  EXPECT_EQ(FieldLimit(doc, TextField::kNote), 259);
  EXPECT_EQ(LimitReachedMessage(doc, TextField::kTitle),
            "Ce champ prend 259 caract\xC3\xA8res au plus : la suite n'a pas \xC3\xA9t\xC3\xA9 prise.");
}

// What a box keeps of what was typed or pasted into it: each refused
// character goes alone, the rest and the caret stay where they were typed.
TEST(AtelierDocument, RefusedCharactersGoAlone) {
  const std::string check = "\xE2\x9C\x93";      // U+2713, two UTF-8 bytes past the first, one UTF-16 unit
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, two UTF-16 units
  const struct {
    const char* what;
    TextField field;
    std::string typed;
    int caret;
    std::string kept;
    int kept_caret;
    bool removed;
  } cases[] = {
      {"nothing refused", TextField::kTitle, "Paris", 3, "Paris", 3, false},
      {"a check mark typed in the middle", TextField::kTitle, "Pa" + check + "ris", 3, "Paris", 2, true},
      {"a bar at the end", TextField::kAnswer1, "Paris|", 6, "Paris", 5, true},
      {"a character of two UTF-16 units", TextField::kNote, "a" + clef + "b", 3, "ab", 1, true},
      {"a refused character after the caret", TextField::kTitle, "ab" + check, 1, "ab", 1, true},
      {"a line break in a one-line field", TextField::kTitle, "un\r\ndeux", 8, "undeux", 6, true},
      {"a refused character after a line break of the codes", TextField::kCodes,
       "AB\r\n" + check + "C", 5, "AB\r\nC", 4, true},
      {"codes keep their bars and line breaks", TextField::kCodes, "A|B\r\nC", 6, "A|B\r\nC", 6, false},
      {"bytes that are not UTF-8", TextField::kTitle, "a\xFF" "b", 3, "ab", 2, true},
  };
  // Carets count UTF-16 units, and each byte that is not UTF-8 counts as one. In "a" + clef + "b"
  // the caret at 3 sits after the clef, which is two units. With the clef gone it moves to 1. A
  // line break in a one-line field loses both its CR and its LF, so caret 8 becomes 6.
  for (const auto& c : cases) {
    const KeptText kept = KeepTyped(c.field, c.typed, c.caret);
    EXPECT_EQ(kept.text, c.kept) << c.what;
    EXPECT_EQ(kept.caret, c.kept_caret) << c.what;
    EXPECT_EQ(kept.removed, c.removed) << c.what;
    EXPECT_EQ(kept.message.empty(), !c.removed) << c.what;
    QuizDocument doc = NewQuizDocument();
    // Whatever KeepTyped keeps must then be accepted whole by SetFieldText.
    EXPECT_TRUE(SetFieldText(&doc, c.field, kept.text).accepted) << c.what;
  }
  EXPECT_EQ(KeepTyped(TextField::kTitle, "a" + check, 2).message,
            "Le caract\xC3\xA8re U+2713 '\xE2\x9C\x93' n'existe pas dans les textes du lecteur : il a "
            "\xC3\xA9t\xC3\xA9 refus\xC3\xA9.");
}

// A path copied from Explorer comes between quotes.
TEST(AtelierDocument, TypedPathsLoseTheirQuotes) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {
      {"\"C:\\Images\\loire.jpg\"", "C:\\Images\\loire.jpg"},
      {"  \"C:\\Mes images\\loire.jpg\"  ", "C:\\Mes images\\loire.jpg"},
      {"C:\\Images\\loire.jpg ", "C:\\Images\\loire.jpg"},
      {"\"", "\""},
      {"", ""},
  };
  // Spaces around the text are trimmed, then one pair of enclosing quotes is taken off. A lone
  // quote has no pair and stays.
  for (const auto& c : cases) EXPECT_EQ(TypedFileName(c.typed), c.name) << c.typed;
  QuizDocument doc = NewQuizDocument();
  SetFilePath(&doc, FileField::kPicture, "\"C:\\Images\\loire.jpg\"");
  EXPECT_EQ(FilePath(doc, FileField::kPicture), "C:\\Images\\loire.jpg");
}

TEST(AtelierDocument, CodesOnePerScore) {
  QuizDocument doc = ThreeQuestions();
  // The text is split at CR LF into one code per line. Empty lines inside the text are kept as
  // empty codes, but empty lines at the end are dropped. CodesText joins the codes again with no
  // final CR LF.
  EXPECT_TRUE(SetCodesText(&doc, "UN\r\n\r\nTROIS | 3\r\n\r\n").accepted);
  EXPECT_EQ(doc.quiz.codes, (std::vector<std::string>{"UN", "", "TROIS | 3"}));
  EXPECT_EQ(CodesText(doc), "UN\r\n\r\nTROIS | 3");
  EXPECT_TRUE(SameCodes(doc, "UN\r\n\r\nTROIS | 3\r\n"));  // the empty lines at the end mean nothing
  EXPECT_FALSE(SameCodes(doc, "UN\r\nTROIS | 3"));
  // A code of 259 bytes passes, while one of 260 is too long, whether or not it ends the text.
  EXPECT_FALSE(HasCodeTooLong("UN\r\n" + std::string(259, 'x') + "\r\n"));
  EXPECT_TRUE(HasCodeTooLong("UN\r\n" + std::string(260, 'x')));
  EXPECT_TRUE(doc.dirty);
  // Codes typed before the questions are kept; the checks list the extra.
  EXPECT_TRUE(SetCodesText(&doc, "1\r\n2\r\n3\r\n4").accepted);
  EXPECT_EQ(doc.quiz.codes.size(), 4u);
  // The seven bytes hold a NUL, so the text is refused and the four codes stay as they were.
  const EditResult refused = SetCodesText(&doc, std::string("A\r\nB\0C", 7));
  EXPECT_FALSE(refused.accepted);
  EXPECT_EQ(doc.quiz.codes.size(), 4u);
}

// The text layout forces one answer per question and will not take two. The second answer is still
// kept in the question, and it shows again when pictures and two answers come back.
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

// Only the text layout shows the question text, and the other layouts show the two-answers box.
// The second answer shows only with two answers. In the pictures layout the note shows only with
// text-and-picture notes. The answer picture shows with text-and-picture or answer-picture notes,
// and the word count shows neither. Clips show in the audio and video layouts.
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
    // The field index follows the order of the got and want arrays, the same order as the comment
    // on VisibleFields.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want[i]) << "layout " << c.layout << " notes " << c.note_kind << " field " << i;
  }
}

// The row number starts at 1, the shown text is the picture's file name without its folders, and
// the two answers are joined by " / ".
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

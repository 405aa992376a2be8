#ifndef VELBO_ATELIER_QUIZ_DOCUMENT_H
#define VELBO_ATELIER_QUIZ_DOCUMENT_H

// The quiz the Atelier edits, and every change its forms can make to it:
// platform-free, so that the window code only routes messages here.
//
// Texts are held as the tools hold them, in Windows-1252; what the user
// types arrives in UTF-8 and is converted on the way in, refused with a
// message when it holds a character the player cannot show or goes past a
// limit of the player. File names stay in UTF-8 and are absolute once a
// quiz has been opened or chosen through a form.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/quiz_diagnostic.h"

struct QuizDocument {
  QuizSource quiz;
  std::string path;   // the quiz.toml it was opened from or saved to, UTF-8; "" when new
  int selected = 0;   // the selected question, from 0; -1 when there is none
  bool dirty = false; // changed since it was opened or saved
  // What reading the source found that the document could not keep (an
  // unknown key, a character the player cannot show...): listed with the
  // checks until the quiz is saved, which writes what the document holds.
  std::vector<Diagnostic> opening_problems;
  // Second answers are kept while the layout is text or the quiz has one
  // answer per question, so that switching back loses nothing.
};

// A new quiz: default settings and one empty question, selected, not dirty.
QuizDocument NewQuizDocument();

// The fields of the forms that hold text.
enum class TextField {
  kTitle,
  kAuthor,
  kExplanation,
  kAnswerLabel1,
  kAnswerLabel2,
  kQuestionText,  // of the selected question, as the four below
  kAnswer1,
  kAnswer2,
  kNote,
  kCodes,  // the reward codes, one line per score (CodesText)
};

// The quiz field a form field edits, as the checks name it.
QuizField QuizFieldOf(TextField field);

// Where a question's files go.
enum class FileField { kPicture, kAnswerPicture };

// The outcome of a change typed into a form. When refused, the document is
// left as it was and `message` (UTF-8, French) says why.
struct EditResult {
  bool accepted = true;
  std::string message;
};

// The text of a field in UTF-8, for the forms; "" for a question field when
// no question is selected.
std::string FieldText(const QuizDocument& doc, TextField field);
// Sets a field from what the user typed (UTF-8). Refused, with the document
// left as it was: a character with no Windows-1252 byte (named in the
// message), and what the player refuses in that field (TextRefuses: a '|',
// a line break, a NUL). A text too long for the player is taken: the checks
// list it.
EditResult SetFieldText(QuizDocument* doc, TextField field, const std::string& utf8);

// What a box keeps of a change typed or pasted into it (UTF-8): the same
// text less each character SetFieldText would refuse, removed alone, and the
// caret (in UTF-16 units, as an edit control counts) moved back by the
// characters removed before it. `removed` says whether anything went, and
// `message` (UTF-8, French) why.
struct KeptText {
  std::string text;
  int caret = 0;
  bool removed = false;
  std::string message;
};
KeptText KeepTyped(TextField field, const std::string& utf8, int caret);

// The most characters a field's box takes, as an edit control's limit
// (per line for the codes), and what the message line says once it is
// reached (UTF-8, French).
int FieldLimit(const QuizDocument& doc, TextField field);
std::string LimitReachedMessage(const QuizDocument& doc, TextField field);

// The reward codes as the form shows them: one line per score, "\r\n"
// between lines, UTF-8.
std::string CodesText(const QuizDocument& doc);
// Sets the codes from that form: line s is the code of score s, as many as
// typed (the checks list those past the number of questions); empty lines
// at the end are dropped. Refused: what SetFieldText refuses in a code (a
// '|' is kept).
EditResult SetCodesText(QuizDocument* doc, const std::string& utf8);
// Whether the form's codes text means the codes the document holds.
bool SameCodes(const QuizDocument& doc, const std::string& utf8);
// Whether a line of the form's codes text is longer than a code can be.
bool HasCodeTooLong(const std::string& utf8);

// A question's picture, answer picture or clip (kPicture in the audio and
// video layouts), UTF-8: as the document holds it, and as the form shows it
// (relative to the quiz's folder when the file is in it or below).
std::string FilePath(const QuizDocument& doc, FileField field);
std::string FilePathShown(const QuizDocument& doc, FileField field);
// Sets it from what the user typed or chose; a relative name is taken from
// the quiz's folder once the quiz has one. Spaces around the name and the
// quotes of a copied path ("C:\Images\loire.jpg") are not part of it.
void SetFilePath(QuizDocument* doc, FileField field, const std::string& utf8);
// The file name in what was typed: without the spaces around it and the
// quotes of a copied path.
std::string TypedFileName(const std::string& utf8);

void SetLayout(QuizDocument* doc, int layout);
void SetNoteKind(QuizDocument* doc, int note_kind);
void SetTwoAnswers(QuizDocument* doc, bool two);
void SetColour(QuizDocument* doc, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Question list editing. Each returns false, changing nothing, when it cannot
// be done: adding past 96 questions, moving past either end, acting with no
// question selected. A new question goes after the selected one and is
// selected; a duplicate likewise; deleting selects the question that took the
// deleted one's place, or the one before when it was the last.
bool AddQuestion(QuizDocument* doc);
bool DuplicateQuestion(QuizDocument* doc);
bool DeleteQuestion(QuizDocument* doc);
bool MoveQuestion(QuizDocument* doc, int delta);  // -1 up, +1 down
void SelectQuestion(QuizDocument* doc, int index);

// Pictures dropped on the question list (UTF-8 paths): one new question a
// picture, in the order of their file names, after the selected question,
// as many as the quiz has room for; the last one added is selected. Returns
// how many were added.
int AddDroppedPictures(QuizDocument* doc, std::vector<std::string> files);

// What the forms show for the quiz's layout and notes.
struct VisibleFields {
  bool question_text;   // the text layout
  bool two_answers;     // the choice of one or two answers: not in the text layout
  bool answer2;         // and the two answer labels
  bool note;
  bool picture;         // the pictures layout
  bool answer_picture;  // the pictures layout, with notes that show it
  bool clip;            // the audio and video layouts
};
VisibleFields VisibleFieldsOf(const QuizSource& quiz);

// The note kinds in plain words, in the order the form lists them.
struct NoteChoice {
  int note_kind;
  const char* label;  // Windows-1252
};
const std::vector<NoteChoice>& NoteChoices();
// The layouts, in the order of QuizLayout, in plain words (Windows-1252).
const std::vector<const char*>& LayoutLabels();

// A line of the question list: its number, what it shows (the question text
// or the picture's or clip's file name) and the answer or answers, UTF-8.
struct QuestionRow {
  std::string number;
  std::string shown;
  std::string answers;
};
QuestionRow QuestionRowOf(const QuizSource& quiz, int index);

#endif

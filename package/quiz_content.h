#ifndef VELBO_PACKAGE_QUIZ_CONTENT_H
#define VELBO_PACKAGE_QUIZ_CONTENT_H

#include <cstdint>

// Limits of a quiz. Every text lives in a fixed field and holds at most the
// field's size less one byte (the terminator).
constexpr int kMaxQuestions = 96;
constexpr int kTextSize = 260;            // question texts, answers, notes, codes, header texts
constexpr int kMaxTextLength = kTextSize - 1;
constexpr int kRowCount = kMaxQuestions / 3;  // rows of three questions in the picture layouts
constexpr int kMediaPrefixSize = 512;
constexpr int kLinkTextSize = 25;         // at most 24 characters
constexpr int kCreditTextSize = 43;       // at most 42 characters

// How questions are presented.
enum QuizLayout : std::uint32_t {
  kLayoutText = 0,
  kLayoutPictures = 1,
  kLayoutAudio = 2,
  kLayoutVideo = 3,
};

// What follows a right answer.
enum NoteKind : std::int32_t {
  kNoteNone = 0,
  kNoteAnswerPicture = 1,
  kNoteText = 2,
  kNoteTextAndPicture = 3,
  kNoteAllAtEnd = 4,
  kNoteWordCount = 5,
};

// True for the note kinds whose package carries a note for every question.
inline bool PackageHoldsNotes(int note_kind) {
  return note_kind == kNoteText || note_kind == kNoteTextAndPicture || note_kind == kNoteAllAtEnd;
}

// One question, in a doubly linked list in question order.
struct QuestionNode {
  char answer_1[kTextSize];  // accepted answer of the first box
  char answer_2[kTextSize];  // accepted answer of the second box, "" with one box
  char question[kTextSize];  // question text (text layout)
  char note[kTextSize];      // note shown after a right answer, or ""
  std::int32_t solved;       // 1 once every box of the question is right
  QuestionNode* prev;
  QuestionNode* next;
};

// Everything the running quiz knows that is not a window or GDI object: what
// the package parser fills and the page, the grading and the header read.
// The Win32 model (quiz_model.h) extends it with fonts, brushes and windows.
struct QuizContent {
  std::int32_t content_width;   // scrollable size of the question page, in pixels
  std::int32_t content_height;
  std::uint32_t layout;         // QuizLayout
  char title[kTextSize];
  char author[kTextSize];
  char explanation[kTextSize];
  char answer_label_1[kTextSize];
  char answer_label_2[kTextSize];
  std::int32_t question_count;        // 0 to kMaxQuestions
  std::int32_t answers_per_question;  // 1 or 2
  char codes[kMaxQuestions][kTextSize];  // codes[s - 1] is revealed at score s
  std::int32_t note_kind;             // NoteKind
  std::int32_t notes_revealed;        // all notes shown (note kind 4)
  std::int32_t row_heights[kRowCount];
  std::int32_t question_state[kMaxQuestions + 1];  // indexed by question number; [0] unused
  std::uint8_t back_red;
  std::uint8_t back_blue;
  std::uint8_t back_green;
  char media_prefix[kMediaPrefixSize];
  char link_text[kLinkTextSize];
  char credit_text[kCreditTextSize];
  QuestionNode* first_question;
  QuestionNode* last_question;
};

// Sets every field to its value before any package is read: title
// "Nom du velbo", author "Createur velbo", 2 questions of 1 answer, layout 0,
// note kind 0, page colour RGB(0x5A, 0x5F, 0x96), an empty question list.
// The content must not hold questions (call FreeQuestions first).
void InitQuizContent(QuizContent* content);

// Appends a question with the three texts (each cut to kMaxTextLength bytes),
// an empty note and solved 0. Returns false when no memory is left (the list
// is unchanged then).
bool AppendQuestion(QuizContent* content, const char* answer_1, const char* answer_2,
                    const char* question);

// Question n (from 1): the n-th node, or the last node when the list is
// shorter; null only when the list is empty.
QuestionNode* LookUpQuestion(const QuizContent* content, int n);

// Frees every question node and leaves the list empty.
void FreeQuestions(QuizContent* content);

// Copies `text` into a field of `size` bytes, cutting it to size - 1 bytes.
void CopyText(char* field, int size, const char* text);

#endif

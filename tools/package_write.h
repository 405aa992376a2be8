#ifndef VELBO_TOOLS_PACKAGE_WRITE_H
#define VELBO_TOOLS_PACKAGE_WRITE_H

#include <cstdint>
#include <string>
#include <vector>

// A quiz as an author describes it, texts already in Windows-1252.
struct QuizSourceQuestion {
  std::string answer_1;
  std::string answer_2;        // only with two answers per question
  std::string question;
  std::string note;            // note kinds 2, 3 and 4
  std::string picture;         // file of the question's picture or clip, or ""
  std::string answer_picture;  // note kinds 1 and 3, or ""
  // Where the author wrote the question and its fields (lines from 1, 0
  // when unknown), for messages.
  int line = 0;
  int text_line = 0;
  int answer_line = 0;
  int answer2_line = 0;
  int note_line = 0;
  int picture_line = 0;
  int answer_picture_line = 0;
};

struct QuizSource {
  std::uint32_t layout = 0;          // QuizLayout
  std::string title;
  std::string author;
  std::string explanation;
  std::string answer_label_1;
  std::string answer_label_2;
  int answers_per_question = 1;
  int note_kind = 0;                 // NoteKind
  std::vector<QuizSourceQuestion> questions;
  std::vector<std::string> codes;    // codes[s - 1] at score s; missing ones are empty
  std::uint8_t back_red = 0x5A;
  std::uint8_t back_green = 0x5F;
  std::uint8_t back_blue = 0x96;
  // Where the source gave the quiz's own fields (lines from 1, 0 when
  // unknown), for messages; code_lines[s - 1] is the line of code s.
  int title_line = 0;
  int author_line = 0;
  int explanation_line = 0;
  int answer_labels_line = 0;
  std::vector<int> code_lines;
  // The folder the picture and clip paths were taken from (with its
  // separator, "" when none), so that messages name files as the author
  // wrote them.
  std::string folder;
};

// The decoded package text, in the layout the player parses.
std::vector<std::uint8_t> BuildPackageText(const QuizSource& quiz);

// The decoded codes text: one CR LF line per question.
std::vector<std::uint8_t> BuildCodesText(const QuizSource& quiz);

// The decoded built-in record: two bytes, the link text and the credit text.
std::vector<std::uint8_t> BuildBuiltinRecordText(const std::string& link, const std::string& credit);

// Packs a text into a block, scrambled when asked. Returns an LzwEncode status.
int PackBlock(const std::vector<std::uint8_t>& text, bool scramble, std::vector<std::uint8_t>* block);

#endif

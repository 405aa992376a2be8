#ifndef VELBO_PACKAGE_PACKAGE_PARSE_H
#define VELBO_PACKAGE_PACKAGE_PARSE_H

#include <cstddef>
#include <cstdint>

#include "package/quiz_content.h"

// Decoded package layout (every text is a run of bytes other than '|' ended
// by one '|'; a zero byte inside a text ends it as stored):
//   byte 0           any value, not read
//   byte 1           layout + 1 (1 text, 2 pictures, 3 audio, 4 video)
//   byte 2           number of questions (at most 96)
//   byte 3           answers per question (1 or 2)
//   from byte 4      title, author, explanation, answer label 1, answer label 2
//   per question     first answer, [second answer when 2 per question], question
//   one byte         note kind (0 to 5), no '|' after it
//   by note kind     3: per question the note and one more text that is dropped;
//                    2 or 4: per question the note; others: nothing
//   three bytes      page colour: red, green, blue
//   rest             ignored
//
// Codes layout: one line per question, each ended by CR LF; line s is the code
// revealed at score s.
//
// Built-in record layout: two bytes skipped, the link text, the credit text,
// each ended by '|'.

constexpr std::uint8_t kTextEnd = '|';

enum PackageParseStatus : int {
  kParseOk = 0,
  kParseTruncated = -1,      // the text ends before a field it must hold
  kParseBadHeader = -2,      // layout, question count, answers per question or note kind out of range
  kParseTextTooLong = -3,    // a text longer than its field
  kParseOutOfMemory = -4,
};

// Reads a decoded package into `content`, appending one question node per
// question. Never reads outside [text, text + size) nor writes outside a
// field. On a failure `content` is partly filled; the caller discards it.
int ParsePackage(const std::uint8_t* text, std::size_t size, QuizContent* content);

// Reads the decoded codes into content->codes: question_count lines at most.
// Lines missing at the end leave their codes empty; a line longer than a code
// field is cut to kMaxTextLength bytes. Never fails.
void ParseCodes(const std::uint8_t* text, std::size_t size, QuizContent* content);

// Reads the decoded built-in record into link_text and credit_text. Returns
// false when either text is missing or longer than its field.
bool ParseBuiltinRecord(const std::uint8_t* text, std::size_t size, QuizContent* content);

#endif

// Writing a quiz back as a source, the inverse of reading one.
#include <cstdio>
#include <string>

#include "package/quiz_content.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

// Escapes what a TOML basic string cannot hold as it is: quotes,
// backslashes and control characters.
void AppendEscaped(char c, std::string* out) {
  // Bytes are compared unsigned, so UTF-8 bytes 0x80 and above pass through unchanged. Only
  // 0x00–0x1F and 0x7F are escaped.
  const unsigned char u = static_cast<unsigned char>(c);
  if (c == '"' || c == '\\') {
    *out += '\\';
    *out += c;
  } else if (u < 0x20 || u == 0x7F) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04X", u);
    *out += escape;
  } else {
    *out += c;
  }
}

// A TOML basic string holding `text` (Windows-1252), in UTF-8.
std::string Quote(const std::string& cp1252) {
  std::string out = "\"";
  // The whole text is converted to UTF-8 before escaping. Its multibyte sequences are never split,
  // since all of their bytes are 0x80 or above.
  for (char c : Windows1252ToUtf8(cp1252)) AppendEscaped(c, &out);
  return out + "\"";
}

// A file name: kept in UTF-8 as the file system has it.
std::string QuotePath(const std::string& utf8) {
  // The path is already UTF-8, so it is only escaped, not converted.
  std::string out = "\"";
  for (char c : utf8) AppendEscaped(c, &out);
  return out + "\"";
}

void Line(std::string* out, const char* key, const std::string& value) {
  *out += key;
  *out += " = ";
  *out += value;
  *out += '\n';
}

}  // namespace

std::string QuizSourceText(const QuizSource& quiz) {
  std::string out;
  Line(&out, "title", Quote(quiz.title));
  Line(&out, "author", Quote(quiz.author));
  Line(&out, "explanation", Quote(quiz.explanation));
  const char* layout = LayoutName(static_cast<int>(quiz.layout));
  const char* notes = NoteKindName(quiz.note_kind);
  // A layout or note kind with no name is written as "text" or "none", so both keys are always
  // present.
  Line(&out, "layout", Quote(layout != nullptr ? layout : "text"));
  Line(&out, "notes", Quote(notes != nullptr ? notes : "none"));
  char colour[16];
  // Red 255, green 128, blue 0 give "#FF8000", quotes included.
  std::snprintf(colour, sizeof colour, "\"#%02X%02X%02X\"", quiz.back_red, quiz.back_green,
                quiz.back_blue);
  Line(&out, "colour", colour);
  // Both labels are written as a two-item array, even when only one of them is set.
  if (!quiz.answer_label_1.empty() || !quiz.answer_label_2.empty()) {
    Line(&out, "answer_labels", "[" + Quote(quiz.answer_label_1) + ", " + Quote(quiz.answer_label_2) + "]");
  }
  if (!quiz.codes.empty()) {
    out += "codes = [\n";
    // Each code goes on its own line with a trailing comma, which TOML arrays accept.
    for (const std::string& code : quiz.codes) out += "  " + Quote(code) + ",\n";
    out += "]\n";
  }
  // For audio and video quizzes the question's file is written under the "clip" key instead of
  // "picture".
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  for (const QuizSourceQuestion& q : quiz.questions) {
    out += "\n[[question]]\n";
    // A text layout always gets a "text" key, even an empty one; other layouts write it only when
    // it is set.
    if (!q.question.empty() || quiz.layout == kLayoutText) Line(&out, "text", Quote(q.question));
    Line(&out, "answer", Quote(q.answer_1));
    // "answer" is always written; "answer2" only for quizzes with two answers per question.
    if (quiz.answers_per_question == 2) Line(&out, "answer2", Quote(q.answer_2));
    if (!q.note.empty()) Line(&out, "note", Quote(q.note));
    if (!q.picture.empty()) Line(&out, clips ? "clip" : "picture", QuotePath(q.picture));
    if (!q.answer_picture.empty()) Line(&out, "answer_picture", QuotePath(q.answer_picture));
  }
  return out;
}

#include "package/package_parse.h"

namespace {

// A cursor over the decoded text. Every read goes through it and stops at the
// end of the text.
struct Reader {
  const std::uint8_t* text;
  std::size_t size;
  std::size_t pos;
};

bool ReadByte(Reader* in, std::uint8_t* byte) {
  if (in->pos >= in->size) return false;
  *byte = in->text[in->pos++];
  return true;
}

// Reads one text up to its '|' into a field of `field_size` bytes (null to
// drop it). The stored text stops at the first zero byte; the bytes after it,
// up to the '|', are consumed and lost.
int ReadText(Reader* in, char* field, std::size_t field_size) {
  std::size_t length = 0;      // bytes of the text before its '|'
  std::size_t stored = 0;      // bytes kept in the field
  bool cut_by_zero = false;
  for (;;) {
    std::uint8_t byte;
    if (!ReadByte(in, &byte)) return kParseTruncated;
    if (byte == kTextEnd) break;
    ++length;
    if (field == nullptr) continue;
    if (length > field_size - 1) return kParseTextTooLong;
    if (byte == 0) cut_by_zero = true;
    if (!cut_by_zero) field[stored++] = static_cast<char>(byte);
  }
  if (field != nullptr) field[stored] = '\0';
  return kParseOk;
}

}  // namespace

int ParsePackage(const std::uint8_t* text, std::size_t size, QuizContent* content) {
  Reader in{text, size, 0};
  std::uint8_t header[4];
  for (std::uint8_t& byte : header) {
    if (!ReadByte(&in, &byte)) return kParseTruncated;
  }
  if (header[1] < 1 || header[1] > 4) return kParseBadHeader;
  if (header[2] > kMaxQuestions) return kParseBadHeader;
  if (header[3] < 1 || header[3] > 2) return kParseBadHeader;
  content->layout = header[1] - 1u;
  content->question_count = header[2];
  content->answers_per_question = header[3];

  char* const header_texts[] = {content->title, content->author, content->explanation,
                                content->answer_label_1, content->answer_label_2};
  for (char* field : header_texts) {
    if (int status = ReadText(&in, field, kTextSize)) return status;
  }

  for (int n = 1; n <= content->question_count; ++n) {
    char answer_1[kTextSize];
    char answer_2[kTextSize] = "";
    char question[kTextSize];
    if (int status = ReadText(&in, answer_1, kTextSize)) return status;
    if (content->answers_per_question == 2) {
      if (int status = ReadText(&in, answer_2, kTextSize)) return status;
    }
    if (int status = ReadText(&in, question, kTextSize)) return status;
    if (!AppendQuestion(content, answer_1, answer_2, question)) return kParseOutOfMemory;
  }

  std::uint8_t note_kind;
  if (!ReadByte(&in, &note_kind)) return kParseTruncated;
  if (note_kind > kNoteWordCount) return kParseBadHeader;
  content->note_kind = note_kind;
  if (PackageHoldsNotes(note_kind)) {
    for (int n = 1; n <= content->question_count; ++n) {
      QuestionNode* node = LookUpQuestion(content, n);
      if (int status = ReadText(&in, node->note, kTextSize)) return status;
      if (note_kind == kNoteTextAndPicture) {
        if (int status = ReadText(&in, nullptr, 0)) return status;
      }
    }
  }

  std::uint8_t colour[3];
  for (std::uint8_t& byte : colour) {
    if (!ReadByte(&in, &byte)) return kParseTruncated;
  }
  content->back_red = colour[0];
  content->back_green = colour[1];
  content->back_blue = colour[2];
  return kParseOk;
}

void ParseCodes(const std::uint8_t* text, std::size_t size, QuizContent* content) {
  std::size_t pos = 0;
  for (int i = 0; i < content->question_count && pos < size; ++i) {
    std::size_t stored = 0;
    while (pos < size && text[pos] != '\r') {
      if (stored < kMaxTextLength) content->codes[i][stored++] = static_cast<char>(text[pos]);
      ++pos;
    }
    content->codes[i][stored] = '\0';
    if (pos < size) ++pos;                        // the carriage return
    if (pos < size && text[pos] == '\n') ++pos;   // and its line feed
  }
}

bool ParseBuiltinRecord(const std::uint8_t* text, std::size_t size, QuizContent* content) {
  Reader in{text, size, 2};
  if (size < 2) return false;
  if (ReadText(&in, content->link_text, kLinkTextSize) != kParseOk) return false;
  if (ReadText(&in, content->credit_text, kCreditTextSize) != kParseOk) return false;
  return true;
}

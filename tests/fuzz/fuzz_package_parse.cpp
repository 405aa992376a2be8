// Parses arbitrary bytes as a decoded package, as codes and as a built-in
// record. Nothing may be read or written out of bounds, and every text kept
// must fit its field.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "package/package_parse.h"
#include "package/quiz_content.h"

namespace {

void CheckFits(const char* field, std::size_t size) {
  if (std::memchr(field, '\0', size) == nullptr) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An exact-size copy, so that reading one byte too far is caught.
  std::vector<std::uint8_t> text(data, data + size);
  static QuizContent content;
  InitQuizContent(&content);
  int status = ParsePackage(text.data(), text.size(), &content);
  if (status != kParseOk && status != kParseTruncated && status != kParseBadHeader &&
      status != kParseTextTooLong) {
    std::abort();
  }
  if (status == kParseOk) {
    if (content.question_count < 0 || content.question_count > kMaxQuestions) std::abort();
    if (content.layout > kLayoutVideo || content.note_kind > kNoteWordCount) std::abort();
    int nodes = 0;
    for (QuestionNode* q = content.first_question; q != nullptr; q = q->next) {
      CheckFits(q->answer_1, kTextSize);
      CheckFits(q->note, kTextSize);
      ++nodes;
    }
    if (nodes != content.question_count) std::abort();
  }
  FreeQuestions(&content);

  InitQuizContent(&content);
  content.question_count = size > 0 ? data[0] % (kMaxQuestions + 1) : 0;
  ParseCodes(text.data(), text.size(), &content);
  for (int i = 0; i < kMaxQuestions; ++i) CheckFits(content.codes[i], kTextSize);

  InitQuizContent(&content);
  if (ParseBuiltinRecord(text.data(), text.size(), &content)) {
    CheckFits(content.link_text, kLinkTextSize);
    CheckFits(content.credit_text, kCreditTextSize);
  }
  return 0;
}

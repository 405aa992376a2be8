#include "tools/package_write.h"

#include "package/lzw_decode.h"
#include "package/package_parse.h"
#include "package/quiz_content.h"
#include "package/scramble.h"
#include "tools/lzw_encode.h"

namespace {

void PutText(std::vector<std::uint8_t>* out, const std::string& text) {
  out->insert(out->end(), text.begin(), text.end());
  out->push_back(kTextEnd);
}

}  // namespace

std::vector<std::uint8_t> BuildPackageText(const QuizSource& quiz) {
  std::vector<std::uint8_t> out;
  out.push_back('V');  // not read by the player
  out.push_back(static_cast<std::uint8_t>(quiz.layout + 1));
  out.push_back(static_cast<std::uint8_t>(quiz.questions.size()));
  out.push_back(static_cast<std::uint8_t>(quiz.answers_per_question));
  PutText(&out, quiz.title);
  PutText(&out, quiz.author);
  PutText(&out, quiz.explanation);
  PutText(&out, quiz.answer_label_1);
  PutText(&out, quiz.answer_label_2);
  for (const QuizSourceQuestion& q : quiz.questions) {
    PutText(&out, q.answer_1);
    if (quiz.answers_per_question == 2) PutText(&out, q.answer_2);
    PutText(&out, q.question);
  }
  out.push_back(static_cast<std::uint8_t>(quiz.note_kind));
  if (PackageHoldsNotes(quiz.note_kind)) {
    for (const QuizSourceQuestion& q : quiz.questions) {
      PutText(&out, q.note);
      if (quiz.note_kind == kNoteTextAndPicture) PutText(&out, "");  // read and dropped
    }
  }
  out.push_back(quiz.back_red);
  out.push_back(quiz.back_green);
  out.push_back(quiz.back_blue);
  return out;
}

std::vector<std::uint8_t> BuildCodesText(const QuizSource& quiz) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    if (i < quiz.codes.size()) out.insert(out.end(), quiz.codes[i].begin(), quiz.codes[i].end());
    out.push_back('\r');
    out.push_back('\n');
  }
  // A block always holds at least one byte; a quiz without questions reads no line.
  if (out.empty()) out = {'\r', '\n'};
  return out;
}

std::vector<std::uint8_t> BuildBuiltinRecordText(const std::string& link, const std::string& credit) {
  std::vector<std::uint8_t> out{'V', 'B'};  // skipped by the player
  PutText(&out, link);
  PutText(&out, credit);
  return out;
}

int PackBlock(const std::vector<std::uint8_t>& text, bool scramble, std::vector<std::uint8_t>* block) {
  int status = LzwEncode(text.data(), text.size(), block);
  if (status != kLzwEncodeOk || !scramble) return status;
  // The player tells a scrambled block by its failing to decode as it
  // stands. In the rare case where the scrambled bytes decode anyway, the
  // block is stored plain, which the player reads as well.
  std::vector<std::uint8_t> scrambled = *block;
  ScrambleBlock(scrambled.data(), scrambled.size());
  std::vector<std::uint8_t> probe;
  if (LzwDecode(scrambled.data(), scrambled.size(), &probe) != kLzwOk) *block = scrambled;
  return status;
}

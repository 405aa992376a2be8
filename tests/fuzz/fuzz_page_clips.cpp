// The clips of a page made from quiz resources a player might hold,
// whatever their bytes: with the first byte odd, the package itself is the
// rest of the input; else an audio or video quiz of 1 to 96 questions with,
// from the rest, clips of arbitrary bytes at arbitrary ids (each a byte of
// id, a byte of length, then the clip). Every clip the page cannot play is
// a question of the quiz, once and in order, of a kind the page names; the
// page is made.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/page_clips.h"
#include "tools/page_export.h"

namespace {

PeResource Resource(const char* type, int id, const std::vector<std::uint8_t>& bytes) {
  PeResource r;
  r.type = PeName(type);
  r.name = PeId(static_cast<std::uint16_t>(id));
  r.language = 0x409;
  r.bytes = bytes;
  return r;
}

std::vector<std::uint8_t> Package(std::uint32_t layout, int questions) {
  QuizSource quiz;
  quiz.layout = layout;
  for (int q = 0; q < questions; ++q) {
    QuizSourceQuestion question;
    question.answer_1 = "Paris";
    quiz.questions.push_back(question);
  }
  std::vector<std::uint8_t> block;
  if (PackBlock(BuildPackageText(quiz), true, &block) != 0) std::abort();
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  PageQuiz quiz;
  int questions = 96;
  if (data[0] & 1) {
    quiz.package.assign(data + 1, data + size);
    for (int id : {401, 402, 496, 497, 10401}) quiz.pictures.push_back(Resource("IMG", id, quiz.package));
  } else {
    questions = 1 + data[1] % 96;
    quiz.package = Package((data[0] & 2) ? 3 : 2, questions);
    for (std::size_t at = 2; at + 2 <= size;) {
      // 400 to 654, and an answer picture's id.
      const int id = data[at] == 255 ? 10401 : 400 + data[at];
      const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
      quiz.pictures.push_back(Resource("IMG", id, std::vector<std::uint8_t>(data + at + 2, data + at + 2 + length)));
      at += 2 + length;
    }
  }
  int last = 0;
  for (const PageClipNote& note : ClipsOnlyInPlayer(quiz)) {
    if (note.question <= last || note.question > questions) std::abort();
    if (note.kind != kCompressedWavKind && note.kind != "AVI" && note.kind != "WMV" && note.kind != "MPEG" &&
        note.kind != "inconnu") {
      std::abort();
    }
    last = note.question;
  }
  std::string html, error;
  if (!MakeWebPage(quiz, "Quiz", &html, &error) && error.empty()) std::abort();
  return 0;
}

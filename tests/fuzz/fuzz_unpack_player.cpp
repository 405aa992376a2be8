// Unpacks a player whose quiz resources are arbitrary bytes (or, when the
// first byte is odd, an arbitrary file taken for a player). Whatever comes
// out and is written as a source must read back into the same quiz, or be
// refused with a message.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../unit/test_image.h"
#include "tools/pe_resources.h"
#include "tools/quiz_source.h"
#include "tools/unpack_player.h"

namespace {

PeResource Resource(const PeResourceKey& type, std::uint16_t id, const std::vector<std::uint8_t>& bytes) {
  PeResource r;
  r.type = type;
  r.name = PeId(id);
  r.language = 0x409;
  r.bytes = bytes;
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> image;
  std::vector<std::uint8_t> rest(data + 1, data + size);
  if (data[0] & 1) {
    image = rest;
  } else {
    const std::vector<PeResource> resources = {
        Resource(PeName("PATCH"), 104, rest), Resource(PeName("PATCH"), 105, rest),
        Resource(PeName("IMG"), 401, rest), Resource(PeName("IMG"), 10401, rest),
        Resource(PeId(kPeTypeRcData), 402, rest)};
    static const std::vector<std::uint8_t> players[2] = {test_image::MakeImage(false),
                                                         test_image::MakeImage(true)};
    if (WritePeResources(players[(data[0] & 2) != 0], resources, &image) != kPeOk) {
      std::abort();
    }
  }
  UnpackedQuiz unpacked;
  std::string error;
  if (!UnpackPlayer(image.data(), image.size(), &unpacked, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  QuizSource reread;
  if (!ParseQuizSource(QuizSourceText(unpacked.quiz), "quiz.toml", &reread, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const QuizSource& q = unpacked.quiz;
  if (reread.title != q.title || reread.layout != q.layout || reread.note_kind != q.note_kind ||
      reread.questions.size() != q.questions.size() || reread.codes != q.codes) {
    std::abort();
  }
  for (std::size_t i = 0; i < q.questions.size(); ++i) {
    if (reread.questions[i].answer_1 != q.questions[i].answer_1 ||
        reread.questions[i].note != q.questions[i].note ||
        reread.questions[i].picture != q.questions[i].picture) {
      std::abort();
    }
  }
  return 0;
}

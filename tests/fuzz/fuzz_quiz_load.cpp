// Loads a quiz whose package block is arbitrary bytes (and whose codes block
// is the same bytes): decoding, unscrambling and parsing together.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "package/builtin_record.h"
#include "package/package_load.h"
#include "package/quiz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> block(data, data + size);
  static QuizContent content;
  InitQuizContent(&content);
  QuizBlocks blocks{kBuiltinRecord, kBuiltinRecordSize, block.data(), block.size(),
                    block.data(), block.size()};
  LoadOutcome outcome = LoadQuiz(&content, blocks, nullptr);
  if (outcome == kLoadBuiltinFailed) std::abort();  // the record itself is sound
  if (size == 0 && outcome != kLoadTestQuiz) std::abort();
  if (outcome == kLoadPackageFailed && (content.question_count != 0 || content.first_question)) {
    std::abort();
  }
  FreeQuestions(&content);
  return 0;
}

// Reading the quiz from the program's own resources.
#include "package/builtin_record.h"
#include "package/package_load.h"
#include "package/quiz_model.h"
#include "resources/quiz_resources.h"
#include "utils/win_util.h"

namespace {

const char kCaption[] = "Velbo";

void ShowOutOfMemory() {
  MessageBoxA(nullptr, kMessageOutOfMemory, "information", MB_OK);
}

// The bytes of resource `id` of type "PATCH", or null when it is absent.
const std::uint8_t* FindBlock(int id, std::size_t* size) {
  const ResourceBytes block = FindResourceBytes(nullptr, id, kQuizBlockType);
  *size = block.size;
  return block.data;
}

}  // namespace

void LoadQuizPackage(QuizModel* model) {
  QuizBlocks blocks{};
  blocks.builtin = kBuiltinRecord;
  blocks.builtin_size = kBuiltinRecordSize;
  blocks.package = FindBlock(kPackageResourceId, &blocks.package_size);
  blocks.codes = FindBlock(kCodesResourceId, &blocks.codes_size);

  LoadOutcome outcome = LoadQuiz(model, blocks, ShowOutOfMemory);
  if (outcome == kLoadOk || outcome == kLoadTestQuiz || outcome == kLoadCodesFailed) {
    UpdateBackBrush(model);
  }
  if (const char* message = LoadOutcomeMessage(outcome)) {
    MessageBoxA(nullptr, message, kCaption, MB_OK);
  }
}

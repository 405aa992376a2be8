// Reading the quiz from the program's own resources.
#include "package/builtin_record.h"
#include "package/package_load.h"
#include "package/quiz_model.h"
#include "resources/resource_ids.h"

namespace {

const char kCaption[] = "Velbo";

void ShowOutOfMemory() {
  MessageBoxA(nullptr, kMessageOutOfMemory, "information", MB_OK);
}

// The bytes of resource `id` of type "PATCH", or null when it is absent.
const std::uint8_t* FindBlock(int id, std::size_t* size) {
  *size = 0;
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(id), VELBO_PACKAGE_TYPE);
  if (info == nullptr) return nullptr;
  HGLOBAL handle = LoadResource(nullptr, info);
  if (handle == nullptr) return nullptr;
  *size = SizeofResource(nullptr, info);
  return static_cast<const std::uint8_t*>(LockResource(handle));
}

}  // namespace

void LoadQuizPackage(QuizModel* model) {
  QuizBlocks blocks{};
  blocks.builtin = kBuiltinRecord;
  blocks.builtin_size = kBuiltinRecordSize;
  blocks.package = FindBlock(IDR_PACKAGE, &blocks.package_size);
  blocks.codes = FindBlock(IDR_CODES, &blocks.codes_size);

  LoadOutcome outcome = LoadQuiz(model, blocks, ShowOutOfMemory);
  if (outcome == kLoadOk || outcome == kLoadTestQuiz || outcome == kLoadCodesFailed) {
    UpdateBackBrush(model);
  }
  if (const char* message = LoadOutcomeMessage(outcome)) {
    MessageBoxA(nullptr, message, kCaption, MB_OK);
  }
}

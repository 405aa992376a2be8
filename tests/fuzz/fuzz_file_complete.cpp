// Checks arbitrary bytes for completeness, from an exact-size copy so that a
// read past the end is caught. Beyond not crashing, the outcome must hold
// together (its completeness is the one its reason stands for, the PNG
// decoder's reason is there exactly for a PNG refusal, the offset lies in
// the file), and a complete file must behave as one: still complete with a
// copy of itself joined after it, and, cut in two, never taken for damaged,
// since every byte before the cut is as it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/file_complete.h"

namespace {

FileCheck CheckCopy(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> copy(data, data + size);
  return CheckFileComplete(copy.data(), copy.size());
}

void CheckOutcome(const FileCheck& check, std::size_t size) {
  const char* text = FileProblemText(check.reason);
  if (text == nullptr || text[0] == '\0' || std::strcmp(text, "unknown problem") == 0) std::abort();
  if (check.offset > size) std::abort();
  if (check.reason == FileProblem::kPngRefused) {
    if (check.png_status == 0) std::abort();
    if (check.completeness != Completeness::kCutShort &&
        check.completeness != Completeness::kDamaged) {
      std::abort();
    }
    return;
  }
  if (check.completeness != CompletenessOf(check.reason)) std::abort();
  if (check.png_status != 0 && check.reason != FileProblem::kOutOfMemory) std::abort();
  if (check.reason == FileProblem::kNone && check.offset != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FileCheck check = CheckCopy(data, size);
  CheckOutcome(check, size);
  if (check.completeness != Completeness::kComplete) return 0;

  std::vector<std::uint8_t> joined(data, data + size);
  joined.insert(joined.end(), data, data + size);
  if (CheckFileComplete(joined.data(), joined.size()).completeness != Completeness::kComplete) {
    std::abort();
  }
  for (std::size_t cut : {size / 2, size - 1}) {
    const FileCheck prefix = CheckCopy(data, cut);
    CheckOutcome(prefix, cut);
    if (prefix.completeness == Completeness::kDamaged) std::abort();
  }
  return 0;
}

// Grades arbitrary byte pairs: the input up to its first NUL is the accepted
// answer, the rest (up to the next NUL) the typed text. Each is copied into a
// buffer of its exact size so that any read past a terminator is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "grading/grade_answer.h"
#include "grading/verdicts.h"

namespace {

bool IsVerdict(const char* v) {
  const char* const all[] = {kVerdictEmpty,    kVerdictRight,    kVerdictWrong, kVerdictAnagram,
                             kVerdictOneEdit,  kVerdictTwoEdits, kVerdictTooShort,
                             kVerdictClose,    kVerdictTooLong,  kVerdictIdea};
  for (const char* known : all) {
    if (v == known) return true;
  }
  return false;
}

std::vector<char> TakeText(const uint8_t*& data, size_t& size) {
  const void* nul = std::memchr(data, 0, size);
  size_t len = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  std::vector<char> text(data, data + len);
  text.push_back('\0');
  size_t used = nul ? len + 1 : len;
  data += used;
  size -= used;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<char> accepted = TakeText(data, size);
  std::vector<char> typed = TakeText(data, size);
  const std::vector<char> accepted_before = accepted;
  const std::vector<char> typed_before = typed;

  const char* verdict = GradeAnswer(accepted.data(), typed.data());
  if (!IsVerdict(verdict)) std::abort();
  if (accepted != accepted_before || typed != typed_before) std::abort();

  // Any text graded against itself is right, or empty when it is all spaces.
  const char* self = GradeAnswer(typed.data(), typed.data());
  if (self != kVerdictRight && self != kVerdictEmpty) std::abort();
  return 0;
}

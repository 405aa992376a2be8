// Prepares arbitrary typed bytes for grading: the input up to its first NUL
// is the accepted answer (Windows-1252), the rest the typed text (meant to
// be UTF-8, NULs and all). Every character or bad run gives at most two
// bytes and takes at least one, text that converts plainly converts the same,
// and the straightened quotes change nothing else.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grading/grade_answer.h"
#include "grading/typed_answer.h"
#include "utils/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const void* nul = std::memchr(data, 0, size);
  const size_t accepted_size = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
  const std::string accepted(reinterpret_cast<const char*>(data), accepted_size);
  const std::string typed = nul ? std::string(reinterpret_cast<const char*>(data) + accepted_size + 1,
                                              size - accepted_size - 1)
                                : std::string();

  const std::string keyboard = TypedToWindows1252(typed);
  if (keyboard.size() > typed.size()) std::abort();
  std::string plain;
  std::uint32_t bad = 0;
  if (Utf8ToWindows1252(typed, &plain, &bad) && plain != keyboard) std::abort();

  const std::string prepared = PrepareTypedAnswer(accepted.c_str(), typed);
  if (prepared.size() != keyboard.size()) std::abort();
  for (size_t i = 0; i < prepared.size(); ++i) {
    const unsigned char before = static_cast<unsigned char>(keyboard[i]);
    if (prepared[i] == keyboard[i]) continue;
    const bool single = (before == 0x91 || before == 0x92) && prepared[i] == '\'';
    const bool dual = (before == 0x93 || before == 0x94) && prepared[i] == '"';
    if (!single && !dual) std::abort();
  }
  GradeAnswer(accepted.c_str(), prepared.c_str());
  return 0;
}

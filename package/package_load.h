#ifndef VELBO_PACKAGE_PACKAGE_LOAD_H
#define VELBO_PACKAGE_PACKAGE_LOAD_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "package/lzw_decode.h"
#include "package/quiz_content.h"

// The three packed blocks a player carries. A null package or codes block
// means that resource is absent.
struct QuizBlocks {
  const std::uint8_t* builtin;
  std::size_t builtin_size;
  const std::uint8_t* package;
  std::size_t package_size;
  const std::uint8_t* codes;
  std::size_t codes_size;
};

enum LoadOutcome : int {
  kLoadOk = 0,             // package and codes read
  kLoadBuiltinFailed,      // built-in record unreadable: question_count 0
  kLoadTestQuiz,           // no package: the test quiz was filled in
  kLoadPackageFailed,      // package unreadable, plain or unscrambled: question_count 0
  kLoadCodesFailed,        // codes unreadable: the quiz stands without codes
};

// Messages of the load, Windows-1252, shown with the caption "Velbo".
extern const char kMessageBuiltinFailed[];   // "Erreur dans le décryptage"
extern const char kMessagePackageFailed[];   // "Erreur dans le décryptage des reponses"
extern const char kMessageCodesFailed[];     // "Erreur dans le décryptage des codes"
extern const char kMessageTestQuiz[];        // the answers were not found: test quiz
// The decoder's out-of-memory message, caption "information".
extern const char kMessageOutOfMemory[];     // "Impossible d'allouer la memoire"

// The message for an outcome, or null for kLoadOk.
const char* LoadOutcomeMessage(LoadOutcome outcome);

// Decodes a block; when it does not decode, unscrambles a copy and decodes
// again. The block itself is never written.
int DecodeBlock(const std::uint8_t* block, std::size_t size, std::vector<std::uint8_t>* text,
                LzwOutOfMemoryHook on_out_of_memory);

// Fills a freshly initialised `content` from the blocks. A package that is
// not well formed is rejected as a whole, like one that does not decode: the
// content is then back to its initial values with the built-in texts set and
// question_count 0.
LoadOutcome LoadQuiz(QuizContent* content, const QuizBlocks& blocks,
                     LzwOutOfMemoryHook on_out_of_memory);

#endif

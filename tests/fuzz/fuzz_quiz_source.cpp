// Reads arbitrary bytes as a quiz source, going on past every problem as
// `velbo-pack check` does. Every problem found must have its message in
// English and in French, and a source read without an error must hold only
// what a player can: at most 96 questions, texts of at most 259 bytes with no
// '|', line break or NUL.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/quiz_source.h"

namespace {

bool Fits(const std::string& text) {
  return text.size() <= 259 && text.find_first_of(std::string("|\r\n\0", 4)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuizSource quiz;
  std::vector<Diagnostic> diagnostics;
  const bool read = ParseQuizSourceAll(text, &quiz, &diagnostics);
  for (const Diagnostic& d : diagnostics) {
    if (DiagnosticMessage(d, Language::kEnglish).empty() || DiagnosticMessage(d, Language::kFrench).empty() ||
        FormatDiagnostic(d, "quiz.toml").empty()) {
      std::abort();
    }
  }
  if (!read) return 0;
  if (quiz.questions.empty() || quiz.questions.size() > 96) std::abort();
  for (const std::string* field : {&quiz.title, &quiz.author, &quiz.explanation, &quiz.answer_label_1,
                                   &quiz.answer_label_2}) {
    if (!Fits(*field)) std::abort();
  }
  for (const QuizSourceQuestion& q : quiz.questions) {
    for (const std::string* field : {&q.answer_1, &q.answer_2, &q.question, &q.note}) {
      if (!Fits(*field)) std::abort();
    }
  }
  // What reads without an error writes back as a source that reads the same.
  QuizSource again;
  std::vector<Diagnostic> second;
  if (!ParseQuizSourceAll(QuizSourceText(quiz), &again, &second)) std::abort();
  if (again.questions.size() != quiz.questions.size() || again.title != quiz.title) std::abort();
  return 0;
}

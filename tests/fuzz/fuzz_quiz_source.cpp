// Reads arbitrary bytes as a quiz source, going on past every problem as
// `velbo-pack check` does, then checks what was read. Every problem found
// must have its message in English and in French; a source read and checked
// without an error must hold only what a player can (at most 96 questions,
// texts of at most 259 bytes with no '|', line break or NUL, no empty
// answer); and whatever reads without an error writes back as a source that
// reads again into the same quiz.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/quiz_check.h"
#include "tools/quiz_source.h"

namespace {

bool Fits(const std::string& text) {
  return text.size() <= 259 && text.find_first_of(std::string("|\r\n\0", 4)) == std::string::npos;
}

bool SameQuestions(const QuizSource& a, const QuizSource& b) {
  if (a.questions.size() != b.questions.size()) return false;
  for (std::size_t i = 0; i < a.questions.size(); ++i) {
    const QuizSourceQuestion& p = a.questions[i];
    const QuizSourceQuestion& q = b.questions[i];
    if (p.answer_1 != q.answer_1 || p.question != q.question || p.picture != q.picture ||
        p.answer_picture != q.answer_picture) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QuizSource quiz;
  std::vector<Diagnostic> diagnostics;
  const bool read = ParseQuizSourceAll(text, &quiz, &diagnostics);
  if (read) {
    // What reads without an error writes back as a source that reads the same.
    QuizSource again;
    std::vector<Diagnostic> second;
    if (!ParseQuizSourceAll(QuizSourceText(quiz), &again, &second)) std::abort();
    if (!SameQuestions(again, quiz) || again.title != quiz.title || again.codes != quiz.codes) std::abort();
  }
  // No file is read: the checks see no picture or clip.
  for (QuizSourceQuestion& q : quiz.questions) {
    q.picture.clear();
    q.answer_picture.clear();
  }
  const bool checked = CheckQuizAll(quiz, true, &diagnostics);
  for (const Diagnostic& d : diagnostics) {
    if (DiagnosticMessage(d, Language::kEnglish).empty() || DiagnosticMessage(d, Language::kFrench).empty() ||
        FormatDiagnostic(d, "quiz.toml").empty()) {
      std::abort();
    }
  }
  if (!read) return 0;
  if (!checked) return 0;
  if (quiz.questions.empty() || quiz.questions.size() > 96) std::abort();
  for (const std::string* field : {&quiz.title, &quiz.author, &quiz.explanation, &quiz.answer_label_1,
                                   &quiz.answer_label_2}) {
    if (!Fits(*field)) std::abort();
  }
  for (const QuizSourceQuestion& q : quiz.questions) {
    if (q.answer_1.empty()) std::abort();
    for (const std::string* field : {&q.answer_1, &q.question}) {
      if (!Fits(*field)) std::abort();
    }
  }
  return 0;
}

#include "tools/quiz_check.h"

#include <cstdint>

#include "package/lzw_decode.h"
#include "package/quiz_content.h"
#include "grading/score.h"
#include "tools/file_bytes.h"
#include "tools/picture_kind.h"
#include "tools/quiz_source.h"
#include "tools/text_encoding.h"

namespace {

struct Checker {
  std::vector<Diagnostic>* diagnostics;

  void Add(Severity severity, Problem problem, int line, int question, QuizField field,
           std::vector<std::string> args = {}) const {
    Diagnostic d;
    d.severity = severity;
    d.problem = problem;
    d.line = line;
    d.question = question;
    d.field = field;
    d.args = std::move(args);
    diagnostics->push_back(std::move(d));
  }
  void Fail(Problem problem, int line, int question, QuizField field,
            std::vector<std::string> args = {}) const {
    Add(Severity::kError, problem, line, question, field, std::move(args));
  }
  void Warn(Problem problem, int line, int question, QuizField field,
            std::vector<std::string> args = {}) const {
    Add(Severity::kWarning, problem, line, question, field, std::move(args));
  }
};

void CheckAnswer(const Checker& c, const QuizSource& quiz, int n, int line, QuizField field,
                 const std::string& answer) {
  const std::string shown = Windows1252ToUtf8(answer);
  if (quiz.layout != kLayoutText && answer.size() > kGridAnswerMaxLength) {
    c.Fail(Problem::kGridAnswerTooLong, line, n, field, {std::to_string(answer.size())});
  }
  if (!answer.empty() && answer.size() <= 3) c.Warn(Problem::kShortAnswer, line, n, field, {shown});
  if (!answer.empty() && (answer.front() == ' ' || answer.back() == ' ')) {
    c.Warn(Problem::kAnswerSpace, line, n, field, {shown});
  }
}

void CheckFile(const Checker& c, int n, int line, PictureRole role, const std::string& file) {
  const QuizField field = role == PictureRole::kAnswerPicture ? QuizField::kAnswerPicture
                          : role == PictureRole::kClip        ? QuizField::kClip
                                                              : QuizField::kPicture;
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, &bytes)) {
    c.Fail(Problem::kFileUnreadable, line, n, field, {file});
    return;
  }
  PictureResource placed;
  std::string why;
  if (!PlacePicture(role, n, file, bytes.data(), bytes.size(), &placed, &why)) {
    const Problem problem = role == PictureRole::kClip ? Problem::kClipUnnamed
                            : SniffPictureKind(bytes.data(), bytes.size()) == PictureKind::kPng
                                ? Problem::kPngAnswerPicture
                                : Problem::kNotPicture;
    c.Fail(problem, line, n, field, {file});
    return;
  }
  int width = 0, height = 0;
  if (role != PictureRole::kClip && SniffPictureSize(bytes.data(), bytes.size(), &width, &height) &&
      (width > kLargePictureSide || height > kLargePictureSide)) {
    c.Warn(Problem::kLargePicture, line, n, field,
           {file, std::to_string(width), std::to_string(height)});
  }
}

void CheckBlock(const Checker& c, bool codes, const std::vector<std::uint8_t>& text, bool scramble) {
  const QuizField field = codes ? QuizField::kCode : QuizField::kNone;
  const std::string what = codes ? "codes" : "quiz's texts";
  if (text.size() > kLzwMaxDecoded) {
    c.Fail(Problem::kBlockTooLong, 0, 0, field,
           {what, std::to_string(text.size()), std::to_string(kLzwMaxDecoded)});
    return;
  }
  std::vector<std::uint8_t> block;
  if (PackBlock(text, scramble, &block) != 0) {
    c.Fail(Problem::kBlockPacksTooLarge, 0, 0, field, {what, std::to_string(kLzwMaxPacked)});
  }
}

void CheckQuestion(const Checker& c, const QuizSource& quiz, int n, const QuizSourceQuestion& q) {
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  if (quiz.layout == kLayoutText && quiz.answers_per_question == 2) {
    c.Fail(Problem::kAnswer2InTextLayout, q.answer2_line, n, QuizField::kAnswer2);
  }
  CheckAnswer(c, quiz, n, q.answer_line, QuizField::kAnswer, q.answer_1);
  if (!q.note.empty() && !PackageHoldsNotes(quiz.note_kind)) {
    c.Warn(Problem::kNoteNotShown, q.note_line != 0 ? q.note_line : q.line, n, QuizField::kNote);
  }
  if (!q.answer_picture.empty() && !ShowsAnswerPicture(static_cast<int>(quiz.layout), quiz.note_kind)) {
    const Problem why = clips                            ? Problem::kAnswerPictureInMedia
                        : quiz.layout == kLayoutText     ? Problem::kPictureInTextLayout
                                                         : Problem::kAnswerPictureNotShown;
    c.Warn(why, q.answer_picture_line, n, QuizField::kAnswerPicture);
  }
  if (!q.picture.empty() && quiz.layout == kLayoutText) {
    c.Warn(Problem::kPictureInTextLayout, q.picture_line, n, QuizField::kPicture);
  }
  if (quiz.answers_per_question == 2) {
    CheckAnswer(c, quiz, n, q.answer2_line, QuizField::kAnswer2, q.answer_2);
  }
  if (!q.picture.empty()) {
    CheckFile(c, n, q.picture_line, clips ? PictureRole::kClip : PictureRole::kQuestionPicture,
              q.picture);
  }
  if (!q.answer_picture.empty()) {
    CheckFile(c, n, q.answer_picture_line, PictureRole::kAnswerPicture, q.answer_picture);
  }
}

}  // namespace

bool CheckQuizAll(const QuizSource& quiz, bool scramble, std::vector<Diagnostic>* diagnostics) {
  const std::size_t first = diagnostics->size();
  const Checker c{diagnostics};
  if (quiz.questions.empty()) c.Fail(Problem::kNoQuestion, 0, 0, QuizField::kNone);
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    CheckQuestion(c, quiz, static_cast<int>(i) + 1, quiz.questions[i]);
  }
  CheckBlock(c, false, BuildPackageText(quiz), scramble);
  CheckBlock(c, true, BuildCodesText(quiz), scramble);
  return !HasErrors(std::vector<Diagnostic>(diagnostics->begin() + first, diagnostics->end()));
}

bool CheckQuiz(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
               std::vector<std::string>* warnings, std::string* error) {
  std::vector<Diagnostic> diagnostics;
  CheckQuizAll(quiz, scramble, &diagnostics);
  for (const Diagnostic& d : diagnostics) {
    if (d.severity == Severity::kError) {
      *error = FormatDiagnostic(d, quiz_path);
      return false;
    }
    warnings->push_back(FormatDiagnostic(d, quiz_path));
  }
  return true;
}

bool DiagnoseQuizSource(const std::string& path, bool scramble, QuizSource* quiz,
                        std::vector<Diagnostic>* diagnostics) {
  const std::size_t first = diagnostics->size();
  const bool read = ReadQuizSourceAll(path, quiz, diagnostics);
  for (std::size_t i = first; i < diagnostics->size(); ++i) {
    const Problem p = (*diagnostics)[i].problem;
    if (p == Problem::kSourceUnreadable || p == Problem::kSyntax || p == Problem::kMisplacedCharacter || p == Problem::kNotUtf8 ||
        p == Problem::kNoQuestionTable ||
        p == Problem::kQuestionNotList) {
      return false;
    }
  }
  return CheckQuizAll(*quiz, scramble, diagnostics) && read;
}

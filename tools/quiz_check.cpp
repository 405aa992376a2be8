#include "tools/quiz_check.h"

#include <cstdint>

#include "package/lzw_decode.h"
#include "package/quiz_content.h"
#include "grading/score.h"
#include "page/page_layout.h"
#include "tools/file_bytes.h"
#include "tools/picture_kind.h"
#include "tools/text_encoding.h"

static_assert(kGridAnswerMaxLength == static_cast<std::size_t>(kGridAnswerLimit),
              "the tool checks grid answers against the answer boxes' limit");

namespace {

struct Checker {
  const QuizSource& quiz;
  const std::string& path;
  std::vector<std::string>* warnings;
  std::string* error;

  // "quiz.toml:12: " then `kind` ("" or "warning: ") and "question 3: ".
  std::string Where(int line, int question, const char* kind = "") const {
    std::string at = path;
    if (line > 0) at += ":" + std::to_string(line);
    at += std::string(": ") + kind;
    return question > 0 ? at + "question " + std::to_string(question) + ": " : at;
  }

  bool Fail(int line, int question, const std::string& what) const {
    *error = Where(line, question) + what;
    return false;
  }

  void Warn(int line, int question, const std::string& what) const {
    warnings->push_back(Where(line, question, "warning: ") + what);
  }
};

std::string Quoted(const std::string& cp1252) { return "\"" + Windows1252ToUtf8(cp1252) + "\""; }

bool CheckAnswer(const Checker& c, int n, int line, const char* field, const std::string& answer) {
  const bool grid = c.quiz.layout != kLayoutText;
  if (grid && answer.size() > kGridAnswerMaxLength) {
    return c.Fail(line, n, std::string(field) + " is " + std::to_string(answer.size()) +
                               " characters long; the answer boxes of this layout take at most 128");
  }
  if (!answer.empty() && answer.size() <= 3) {
    c.Warn(line, n, std::string(field) + " " + Quoted(answer) +
                        " has three characters or fewer: the player only says right or wrong to it");
  }
  if (!answer.empty() && (answer.front() == ' ' || answer.back() == ' ')) {
    c.Warn(line, n, std::string(field) + " " + Quoted(answer) +
                        " begins or ends with a space, which players must type too");
  }
  return true;
}

bool CheckFile(const Checker& c, int n, int line, PictureRole role, const std::string& file) {
  const char* field = role == PictureRole::kAnswerPicture ? "answer_picture"
                      : role == PictureRole::kClip        ? "clip"
                                                          : "picture";
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, &bytes)) {
    return c.Fail(line, n, std::string(field) + " " + file + " cannot be read");
  }
  PictureResource placed;
  std::string why;
  if (!PlacePicture(role, n, file, bytes.data(), bytes.size(), &placed, &why)) {
    *c.error = c.Where(line, 0) + why;
    return false;
  }
  int width = 0, height = 0;
  if (role != PictureRole::kClip && SniffPictureSize(bytes.data(), bytes.size(), &width, &height) &&
      (width > kLargePictureSide || height > kLargePictureSide)) {
    c.Warn(line, n, std::string(field) + " " + file + " is " + std::to_string(width) + " x " +
                        std::to_string(height) +
                        " pixels; the player shrinks it into 260 x 260, so a smaller file would do");
  }
  return true;
}

bool CheckBlock(const Checker& c, const char* what, const std::vector<std::uint8_t>& text,
                bool scramble) {
  if (text.size() > kLzwMaxDecoded) {
    return c.Fail(0, 0, std::string("the ") + what + " come to " + std::to_string(text.size()) +
                            " bytes; a player reads at most " + std::to_string(kLzwMaxDecoded) +
                            ": shorten them");
  }
  std::vector<std::uint8_t> block;
  if (PackBlock(text, scramble, &block) != 0) {
    return c.Fail(0, 0, std::string("the ") + what + " pack to more than " +
                            std::to_string(kLzwMaxPacked) +
                            " bytes, more than a player reads: shorten them");
  }
  return true;
}

}  // namespace

bool CheckQuiz(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
               std::vector<std::string>* warnings, std::string* error) {
  const Checker c{quiz, quiz_path, warnings, error};
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  if (quiz.questions.empty()) return c.Fail(0, 0, "the quiz has no question");
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const QuizSourceQuestion& q = quiz.questions[i];
    if (quiz.layout == kLayoutText && quiz.answers_per_question == 2) {
      return c.Fail(q.answer2_line, n,
                    "answer2: the text layout has one answer per question; give two answers "
                    "in the pictures, audio or video layout");
    }
    if (!CheckAnswer(c, n, q.answer_line, "answer", q.answer_1)) return false;
    if (!q.note.empty() && !PackageHoldsNotes(quiz.note_kind)) {
      c.Warn(q.line, n, "note is left out: this quiz's notes kind shows no notes");
    }
    if (!q.answer_picture.empty() && !DisplayWhenSolved(quiz.note_kind).answer_picture) {
      c.Warn(q.answer_picture_line, n,
             "answer_picture is packed but not shown: notes must be \"answer-picture\" or "
             "\"note-and-answer-picture\"");
    }
    if (!q.picture.empty() && quiz.layout == kLayoutText) {
      c.Warn(q.picture_line, n, "picture is packed but not shown: the text layout shows no pictures");
    }
    if (quiz.answers_per_question == 2 && !CheckAnswer(c, n, q.answer2_line, "answer2", q.answer_2)) {
      return false;
    }
    if (!q.picture.empty() &&
        !CheckFile(c, n, q.picture_line, clips ? PictureRole::kClip : PictureRole::kQuestionPicture,
                   q.picture)) {
      return false;
    }
    if (!q.answer_picture.empty() &&
        !CheckFile(c, n, q.answer_picture_line, PictureRole::kAnswerPicture, q.answer_picture)) {
      return false;
    }
  }
  return CheckBlock(c, "quiz's texts", BuildPackageText(quiz), scramble) &&
         CheckBlock(c, "codes", BuildCodesText(quiz), scramble);
}

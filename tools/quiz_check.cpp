/*
 * Holds a quiz source to what the player keeps and shows, and records each finding as a
 * Diagnostic. CheckQuizAll checks the quiz's own fields, then each question in order, then
 * trial-packs the texts and the codes into blocks. A Checker only appends to the shared
 * diagnostics vector, so the order of the calls is the order of the messages. CheckQuiz turns the
 * findings into velbo-pack messages and stops at the first error. DiagnoseQuizSource reads the
 * source first and checks it only when reading raised no fatal problem.
 */
#include "tools/quiz_check.h"

#include <cstdint>

#include "grading/grade_answer.h"
#include "grading/score.h"
#include "grading/verdicts.h"
#include "package/lzw_decode.h"
#include "package/quiz_content.h"
#include "picture/file_complete.h"
#include "picture/photo_needs.h"
#include "tools/file_bytes.h"
#include "tools/picture_kind.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

// Holds only a pointer to the caller's vector, so its methods can be const while still appending
// to it.
struct Checker {
  std::vector<Diagnostic>* diagnostics;

  void Add(Severity severity, Problem problem, int line, int question, QuizField field,
           std::vector<std::string> args = {}, int index = 0) const {
    Diagnostic d;
    d.severity = severity;
    d.problem = problem;
    d.line = line;
    d.question = question;
    d.field = field;
    d.index = index;
    d.args = std::move(args);
    diagnostics->push_back(std::move(d));
  }
  void Fail(Problem problem, int line, int question, QuizField field,
            std::vector<std::string> args = {}, int index = 0) const {
    // An error: any Fail among the diagnostics added by one CheckQuizAll call makes that call
    // return false.
    Add(Severity::kError, problem, line, question, field, std::move(args), index);
  }
  void Warn(Problem problem, int line, int question, QuizField field,
            std::vector<std::string> args = {}) const {
    // Takes no index, so every warning carries index 0 and no code number.
    Add(Severity::kWarning, problem, line, question, field, std::move(args));
  }
};

// A text the player keeps in a field of its own: at most 259 bytes, none of
// the characters TextRefuses.
void CheckText(const Checker& c, int line, int question, QuizField field, int index,
               const std::string& text) {
  bool refused = false;
  // Reads the whole text even after a refused character, so one pass gives a single yes or no.
  for (char ch : text) refused = refused || TextRefuses(field, ch);
  // A code gets one combined problem for either fault and returns early, so kTextTooLong and
  // kForbiddenCharacter are never raised for a code.
  if (field == QuizField::kCode) {
    if (refused || text.size() > static_cast<std::size_t>(kMaxTextLength)) {
      c.Fail(Problem::kCodeNotOneLine, line, question, field, {}, index);
    }
    return;
  }
  if (text.size() > static_cast<std::size_t>(kMaxTextLength)) {
    // Counted in bytes of the Windows-1252 text; a 300-byte title gives kTextTooLong with "300",
    // and a refused character in the same text adds a second error.
    c.Fail(Problem::kTextTooLong, line, question, field, {std::to_string(text.size())}, index);
  }
  if (refused) c.Fail(Problem::kForbiddenCharacter, line, question, field, {}, index);
}

// The Windows-1252 capitals the grader does not fold into small letters
// (it folds only a to z), with their small letters: a pupil who types the
// answer in small letters types these.
char SmallLetterOf(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 0x20);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 0x20);  // À to Þ, not ×
  switch (u) {
    case 0x8A: return '\x9A';  // Š
    case 0x8C: return '\x9C';  // Œ
    case 0x8E: return '\x9E';  // Ž
    case 0x9F: return '\xFF';  // Ÿ
    default: return c;
  }
}

bool IsAccentedCapital(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // Bytes below 0x80 are left out, so plain A to Z never count; an accented capital is a high byte
  // that SmallLetterOf changes.
  return u >= 0x80 && SmallLetterOf(c) != c;
}

// An answer holding an accented capital is warned about when the grader
// does not take the answer typed in small letters: what the pupil gets is
// what the grader really says.
void CheckAccentedCapital(const Checker& c, int n, int line, QuizField field,
                          const std::string& answer) {
  std::string capital, small;
  for (char ch : answer) {
    // Only the first accented capital goes into the message, but `small` lowers every letter of
    // the answer.
    if (capital.empty() && IsAccentedCapital(ch)) capital = std::string(1, ch);
    small += SmallLetterOf(ch);
  }
  if (capital.empty()) return;
  // Grades the all-small form against the answer as written; the warning quotes whatever verdict
  // comes back, converted to UTF-8.
  const char* verdict = GradeAnswer(answer.c_str(), small.c_str());
  if (std::string(verdict) == kVerdictRight) return;
  c.Warn(Problem::kAccentedCapital, line, n, field,
         {Windows1252ToUtf8(answer), Windows1252ToUtf8(capital), Windows1252ToUtf8(small),
          Windows1252ToUtf8(verdict)});
}

// True when nothing typed can match the answer: it is empty, or spaces only.
bool IsEmptyAnswer(const std::string& answer) {
  char normalised[kGradeMaxText + 1];
  // A normalised length of zero means nothing was left, e.g. for "" or "   ".
  return NormaliseAnswer(answer.c_str(), normalised) == 0;
}

void CheckAnswer(const Checker& c, const QuizSource& quiz, int n, int line, QuizField field,
                 const std::string& answer) {
  CheckText(c, line, n, field, 0, answer);
  // Returning here also keeps the front() and back() calls below off an empty string.
  if (IsEmptyAnswer(answer)) {
    c.Fail(Problem::kEmptyAnswer, line, n, field);
    return;
  }
  const std::string shown = Windows1252ToUtf8(answer);
  // The 128 limit applies in every layout except the text layout.
  if (quiz.layout != kLayoutText && answer.size() > kGridAnswerMaxLength) {
    c.Fail(Problem::kGridAnswerTooLong, line, n, field, {std::to_string(answer.size())});
  }
  // Counted in bytes; e.g. "oui" (3) warns and "non!" (4) does not.
  if (answer.size() <= 3) c.Warn(Problem::kShortAnswer, line, n, field, {shown});
  if (answer.front() == ' ' || answer.back() == ' ') {
    c.Warn(Problem::kAnswerSpace, line, n, field, {shown});
  }
  CheckAccentedCapital(c, n, line, field, answer);
}

void CheckFile(const Checker& c, const QuizSource& quiz, int n, int line, PictureRole role,
               const std::string& file) {
  const QuizField field = role == PictureRole::kAnswerPicture ? QuizField::kAnswerPicture
                          : role == PictureRole::kClip        ? QuizField::kClip
                                                              : QuizField::kPicture;
  // Files are named relative to the quiz's folder in every message of this check.
  const std::string name = NameInFolder(file, quiz.folder);
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, &bytes)) {
    c.Fail(Problem::kFileUnreadable, line, n, field, {name});
    return;
  }
  PictureResource placed;
  std::string why;
  // PlacePicture's text in `why` is not used; the Problem is worked out again: a clip means
  // kClipUnnamed, a PNG can only have been refused as an answer picture, and anything else is not
  // a picture.
  if (!PlacePicture(role, n, file, bytes.data(), bytes.size(), &placed, &why)) {
    const Problem problem = role == PictureRole::kClip ? Problem::kClipUnnamed
                            : SniffPictureKind(bytes.data(), bytes.size()) == PictureKind::kPng
                                ? Problem::kPngAnswerPicture
                                : Problem::kNotPicture;
    c.Fail(problem, line, n, field, {name});
    return;
  }
  const FileCheck complete = CheckFileComplete(bytes.data(), bytes.size());
  // Only cut-short and damaged files are errors; every other completeness result lets the checks
  // go on.
  if (complete.completeness == Completeness::kCutShort ||
      complete.completeness == Completeness::kDamaged) {
    c.Fail(complete.completeness == Completeness::kCutShort ? Problem::kFileCutShort
                                                            : Problem::kFileDamaged,
           line, n, field, {name, FileProblemText(complete.reason)});
    return;
  }
  int width = 0, height = 0;
  // No size is sought for clips, and a picture whose size cannot be found gets no warning; e.g.
  // 600 x 400 warns, because 600 > 520.
  if (role != PictureRole::kClip && SniffPictureSize(bytes.data(), bytes.size(), &width, &height) &&
      (width > kLargePictureSide || height > kLargePictureSide)) {
    c.Warn(Problem::kLargePicture, line, n, field,
           {name, std::to_string(width), std::to_string(height)});
  }
  // Orientation and transparency apply to pictures only.
  if (role == PictureRole::kClip) return;
  const PhotoNeeds needs = NeedsOf(bytes.data(), bytes.size(), role == PictureRole::kAnswerPicture);
  if (needs.rotate) {
    c.Warn(Problem::kSidewaysPicture, line, n, field, {name, std::to_string(needs.orientation)});
  }
  if (needs.flatten) c.Warn(Problem::kTransparentPicture, line, n, field, {name});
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
  // A nonzero result from PackBlock is taken to mean the packed block is too large.
  if (PackBlock(text, scramble, &block) != 0) {
    c.Fail(Problem::kBlockPacksTooLarge, 0, 0, field, {what, std::to_string(kLzwMaxPacked)});
  }
}

// The quiz's own texts, the number of its questions and of its codes.
void CheckQuizFields(const Checker& c, const QuizSource& quiz) {
  const std::size_t count = quiz.questions.size();
  // With no questions, only kNoQuestion is raised; the surplus-codes check below needs count > 0.
  if (count == 0) c.Fail(Problem::kNoQuestion, 0, 0, QuizField::kNone);
  if (count > static_cast<std::size_t>(kMaxQuestions)) {
    // Points at the first question past the limit; the index exists because count > kMaxQuestions.
    c.Fail(Problem::kTooManyQuestions, quiz.questions[kMaxQuestions].line, 0, QuizField::kNone,
           {std::to_string(count)});
  }
  CheckText(c, quiz.title_line, 0, QuizField::kTitle, 0, quiz.title);
  CheckText(c, quiz.author_line, 0, QuizField::kAuthor, 0, quiz.author);
  CheckText(c, quiz.explanation_line, 0, QuizField::kExplanation, 0, quiz.explanation);
  // Both labels share one line and field, so a fault in either reads the same.
  CheckText(c, quiz.answer_labels_line, 0, QuizField::kAnswerLabels, 0, quiz.answer_label_1);
  CheckText(c, quiz.answer_labels_line, 0, QuizField::kAnswerLabels, 0, quiz.answer_label_2);
  const auto code_line = [&](std::size_t i) { return i < quiz.code_lines.size() ? quiz.code_lines[i] : 0; };
  if (quiz.codes.size() > count && count > 0) {
    // Points at the first surplus code: with 3 questions and 5 codes, the line of codes[3] and
    // index 4.
    c.Fail(Problem::kTooManyCodes, code_line(count), 0, QuizField::kCode,
           {std::to_string(quiz.codes.size()), std::to_string(count)}, static_cast<int>(count) + 1);
  }
  for (std::size_t i = 0; i < quiz.codes.size(); ++i) {
    // Codes are numbered from 1 in messages.
    CheckText(c, code_line(i), 0, QuizField::kCode, static_cast<int>(i) + 1, quiz.codes[i]);
  }
}

void CheckQuestion(const Checker& c, const QuizSource& quiz, int n, const QuizSourceQuestion& q) {
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  // A field line of 0 means the source gave none, so the question's own line is used.
  const auto at = [&](int line) { return line != 0 ? line : q.line; };
  CheckText(c, at(q.text_line), n, QuizField::kText, 0, q.question);
  CheckAnswer(c, quiz, n, at(q.answer_line), QuizField::kAnswer, q.answer_1);
  // With one answer per question, answer_2 is not checked at all.
  if (quiz.answers_per_question == 2) {
    if (quiz.layout == kLayoutText) {
      // In the text layout, an answer2 that is present but empty is an error too, since it still
      // has a line.
      if (!q.answer_2.empty() || q.answer2_line != 0) {
        c.Fail(Problem::kAnswer2InTextLayout, at(q.answer2_line), n, QuizField::kAnswer2);
      }
    } else {
      CheckAnswer(c, quiz, n, at(q.answer2_line), QuizField::kAnswer2, q.answer_2);
    }
  }
  // Notes are length-checked only when the package holds them; otherwise a non-empty note only
  // warns.
  if (PackageHoldsNotes(quiz.note_kind)) {
    CheckText(c, at(q.note_line), n, QuizField::kNote, 0, q.note);
  } else if (!q.note.empty()) {
    c.Warn(Problem::kNoteNotShown, at(q.note_line), n, QuizField::kNote);
  }
  if (!q.answer_picture.empty() && !ShowsAnswerPicture(static_cast<int>(quiz.layout), quiz.note_kind)) {
    // The reason is chosen in order: audio or video layout first, then the text layout, then a
    // notes kind that never shows answer pictures.
    const Problem why = clips                            ? Problem::kAnswerPictureInMedia
                        : quiz.layout == kLayoutText     ? Problem::kPictureInTextLayout
                                                         : Problem::kAnswerPictureNotShown;
    c.Warn(why, q.answer_picture_line, n, QuizField::kAnswerPicture);
  }
  if (!q.picture.empty() && quiz.layout == kLayoutText) {
    c.Warn(Problem::kPictureInTextLayout, q.picture_line, n, QuizField::kPicture);
  }
  if (q.picture.empty() && quiz.layout == kLayoutPictures) {
    c.Warn(Problem::kNoPicture, q.line, n, QuizField::kPicture);
  }
  if (q.picture.empty() && clips) c.Warn(Problem::kNoClip, q.line, n, QuizField::kClip);
  if (!q.picture.empty()) {
    // In the audio and video layouts, the picture field holds the clip and is checked as one.
    CheckFile(c, quiz, n, q.picture_line, clips ? PictureRole::kClip : PictureRole::kQuestionPicture,
              q.picture);
  }
  if (!q.answer_picture.empty()) {
    // Answer pictures are checked even after the not-shown warning, since they are still packed.
    CheckFile(c, quiz, n, q.answer_picture_line, PictureRole::kAnswerPicture, q.answer_picture);
  }
}

}  // namespace

bool TextRefuses(QuizField field, char c) {
  // A code is a line of its own: only line breaks and NULs end it.
  if (c == '|') return field != QuizField::kCode;
  // Only reached for characters other than '|'.
  return c == '\r' || c == '\n' || c == '\0';
}

bool CheckQuizAll(const QuizSource& quiz, bool scramble, std::vector<Diagnostic>* diagnostics) {
  // Only the diagnostics this call adds decide its result; entries already in the vector are
  // ignored.
  const std::size_t first = diagnostics->size();
  const Checker c{diagnostics};
  CheckQuizFields(c, quiz);
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    CheckQuestion(c, quiz, static_cast<int>(i) + 1, quiz.questions[i]);
  }
  // Blocks are built and packed even after earlier errors, so their problems show up in the same
  // run.
  CheckBlock(c, false, BuildPackageText(quiz), scramble);
  CheckBlock(c, true, BuildCodesText(quiz), scramble);
  // Copies only this call's tail of the vector, because HasErrors takes a whole vector.
  return !HasErrors(std::vector<Diagnostic>(diagnostics->begin() + first, diagnostics->end()));
}

bool CheckQuiz(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
               std::vector<std::string>* warnings, std::string* error) {
  std::vector<Diagnostic> diagnostics;
  // Its result is not used: the loop below finds the first error itself, and warnings met before
  // it stay in `warnings`.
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
  // Only the diagnostics added by this read are searched for a fatal problem.
  for (std::size_t i = first; i < diagnostics->size(); ++i) {
    if (IsFatalReadProblem((*diagnostics)[i].problem)) return false;
  }
  // CheckQuizAll is called first, so a read with non-fatal problems is still checked in full and
  // then gives false.
  return CheckQuizAll(*quiz, scramble, diagnostics) && read;
}

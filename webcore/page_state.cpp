/*
 * Keeps the web page's state of play and grades its boxes. OpenPageState loads the blocks, sizes
 * verdicts and typed to one entry per box and resets the tally. GradeBox and TryEverywhere prepare
 * the typed text against each box's accepted answer and pass it to Grade. Grade stores the text
 * and, when the verdict changes, updates the tally, the question's solved flag and notes_revealed.
 * Score, code, answers files and the hash are read from this state or from raw bytes.
 */
#include "webcore/page_state.h"

#include <cstdio>

#include "grading/grade_answer.h"
#include "grading/score.h"
#include "grading/typed_answer.h"
#include "grading/verdicts.h"
#include "package/answers_file.h"
#include "package/builtin_record.h"
#include "utils/text_encoding.h"

namespace {

// With two answers per question boxes pair up: boxes 1 and 2 are question 1, 3 and 4 question 2;
// otherwise box and question share one number.
int QuestionOfBox(int box, int apq) { return apq == 2 ? (box + 1) / 2 : box; }

// With two answers per question odd boxes take answer_1 and even ones answer_2; a question not
// found gives an empty accepted text.
const char* AcceptedOf(const PageState& state, int box) {
  const int apq = state.content.answers_per_question;
  const QuestionNode* node = LookUpQuestion(&state.content, QuestionOfBox(box, apq));
  if (node == nullptr) return "";
  return apq == 2 && box % 2 == 0 ? node->answer_2 : node->answer_1;
}

// Grades box `box` holding `typed` (Windows-1252).
BoxResult Grade(PageState* state, int box, const std::string& typed) {
  BoxResult result;
  if (box < 1 || box > BoxCount(*state)) return result;
  const int apq = state->content.answers_per_question;
  result.box = box;
  result.question = QuestionOfBox(box, apq);
  // A box holds what its field keeps: 259 bytes at most.
  const std::string kept = typed.substr(0, kGradeMaxText);
  // The box's text is kept whether or not its verdict changes.
  state->typed[static_cast<std::size_t>(box - 1)] = kept;
  const char* verdict = GradeAnswer(AcceptedOf(*state, box), kept.c_str());
  result.verdict = verdict;
  const char*& shown = state->verdicts[static_cast<std::size_t>(box - 1)];
  // Compares pointers, not texts: the stored verdict is whatever GradeAnswer last returned for
  // this box.
  if (shown == verdict) {
    // Nothing changes: the question stays as it was.
    const QuestionNode* node = LookUpQuestion(&state->content, result.question);
    result.effects.solved = node != nullptr && node->solved != 0;
    return result;
  }
  shown = verdict;
  result.changed = true;
  const bool right = IsRightVerdict(verdict);
  // Only a changed verdict reaches the tally, so grading the same right answer twice counts it
  // once.
  TallyVerdict(&state->tally, box, right);
  const int q = result.question;
  result.effects = EffectsOfVerdict(state->content.note_kind, right, TallyQuestionComplete(state->tally, q),
                                    TallyAllRight(state->tally), state->content.notes_revealed != 0);
  QuestionNode* node = LookUpQuestion(&state->content, q);
  // The effects set the question's solved flag and the quiz-wide notes_revealed flag, which the
  // next changed verdict passes back to EffectsOfVerdict.
  if (node != nullptr) node->solved = result.effects.solved ? 1 : 0;
  state->content.notes_revealed = result.effects.notes_revealed ? 1 : 0;
  return result;
}

}  // namespace

LoadOutcome OpenPageState(PageState* state, const std::uint8_t* package, std::size_t package_size,
                          const std::uint8_t* codes, std::size_t codes_size) {
  ClosePageState(state);
  InitQuizContent(&state->content);
  const QuizBlocks blocks{kBuiltinRecord, kBuiltinRecordSize, package, package_size, codes, codes_size};
  // An absent or empty package fails without calling LoadQuiz.
  state->outcome = package == nullptr || package_size == 0 ? kLoadPackageFailed
                                                           : LoadQuiz(&state->content, blocks, nullptr);
  // Any other outcome leaves zero questions, so BoxCount is 0 and every box number is refused; a
  // quiz without its codes still plays.
  if (state->outcome != kLoadOk && state->outcome != kLoadCodesFailed) state->content.question_count = 0;
  const int boxes = BoxCount(*state);
  state->verdicts.assign(static_cast<std::size_t>(boxes), kVerdictEmpty);
  state->typed.assign(static_cast<std::size_t>(boxes), std::string());
  ResetTally(&state->tally, state->content.question_count, state->content.answers_per_question);
  return state->outcome;
}

void ClosePageState(PageState* state) {
  FreeQuestions(&state->content);
  state->verdicts.clear();
  state->typed.clear();
}

// Example: 11 questions with 2 answers each give 22 boxes.
int BoxCount(const PageState& state) {
  return state.content.question_count * state.content.answers_per_question;
}

BoxResult GradeBox(PageState* state, int box, const std::string& typed_utf8) {
  if (box < 1 || box > BoxCount(*state)) return BoxResult{};
  return Grade(state, box, PrepareTypedAnswer(AcceptedOf(*state, box), typed_utf8));
}

std::vector<BoxResult> TryEverywhere(PageState* state, int box, const std::string& typed_utf8) {
  std::vector<BoxResult> results;
  if (box < 1 || box > BoxCount(*state)) return results;
  // Only the starting box is checked against the range; every box not already right, the starting
  // one too, is then graded with the text prepared afresh against its own accepted answer.
  for (int b = 1; b <= BoxCount(*state); ++b) {
    if (IsRightVerdict(state->verdicts[static_cast<std::size_t>(b - 1)])) continue;
    results.push_back(GradeBox(state, b, typed_utf8));
  }
  return results;
}

// The score is the tally's count of complete questions.
int Score(const PageState& state) { return state.tally.complete_questions; }

std::string ScoreText(const PageState& state) {
  char text[64];
  FormatScore(Score(state), state.content.question_count, text, sizeof text);
  return text;
}

std::string CodeText(const PageState& state) {
  const int score = Score(state);
  // Before any right answer the code box is empty; once the score has been
  // up and falls back to 0, it shows what the player shows for 0.
  return CodeForScore(state.content.codes, score);
}

std::string AnswersFile(const std::vector<std::string>& texts_utf8) {
  std::string content;
  for (const std::string& text : texts_utf8) {
    // Each text is converted to Windows-1252 and appended as one answer line, in box order.
    AppendAnswerLine(TypedToWindows1252(text).c_str(), &content);
  }
  return content;
}

ReadAnswers ReadAnswersFile(const PageState& state, const std::uint8_t* bytes, std::size_t size) {
  ReadAnswers read;
  const std::size_t boxes = static_cast<std::size_t>(BoxCount(state));
  // Texts come from AnswersFileLines, told the box count.
  for (const std::string& line : AnswersFileLines(bytes, size, boxes)) {
    read.texts.push_back(Windows1252ToUtf8(line));
  }
  // Lines as the file has them: a last line without its line end counts.
  std::size_t pos = 0;
  char line[kAnswerLineSize];
  // A second pass counts every line of the file with ReadAnswerLine, so lines beyond the boxes
  // still count; an empty file gives 0.
  while (pos < size) {
    ReadAnswerLine(bytes, size, &pos, line);
    ++read.lines;
  }
  return read;
}

std::string BlocksHash(const std::uint8_t* package, std::size_t package_size, const std::uint8_t* codes,
                       std::size_t codes_size) {
  // Starts from the FNV-1a offset basis; each byte is xored in, then multiplied by the FNV-1a
  // prime.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto add = [&hash](const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 0x100000001b3ull;
    }
  };
  // A null block adds nothing, so it hashes as an empty one.
  if (package != nullptr) add(package, package_size);
  // The 0xFF byte keeps the boundary in the hash: package "AB" with no codes hashes A, B, 0xFF,
  // while package "A" with codes "B" hashes A, 0xFF, B.
  const std::uint8_t separator = 0xFF;
  add(&separator, 1);
  if (codes != nullptr) add(codes, codes_size);
  // Sixteen lower-case hex digits plus the terminating NUL.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

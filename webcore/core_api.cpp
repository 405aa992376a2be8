/*
 * Exports the core's C functions to the page, keeping one quiz's PageState and the last answer
 * text in two globals. Each exported call works on g_state and builds its answer, mostly JSON
 * through JsonText, into g_result via Answer. It then returns a small number. The page must read
 * g_result through velbo_result and velbo_result_size before its next call, which replaces it.
 * velbo_open loads the quiz into g_state, and the grading, answers-file and score calls then read
 * or change that state.
 */
#include "webcore/core_api.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "grading/hint_words.h"
#include "grading/score.h"
#include "grading/verdicts.h"
#include "package/quiz_colours.h"
#include "page/page_layout.h"
#include "resources/quiz_resources.h"
#include "utils/text_encoding.h"
#include "webcore/json_text.h"
#include "webcore/page_state.h"

#ifdef __wasm__
// Under WebAssembly the attribute gives each function the export name the page calls it by;
// elsewhere the macro expands to nothing and the functions stay plain C symbols.
#define VELBO_EXPORT(name) __attribute__((export_name(#name)))
#else
#define VELBO_EXPORT(name)
#endif

namespace {

// The one quiz of this instance: every grading call reads or changes it, and velbo_open replaces
// it.
PageState g_state;
// The last answer; velbo_result points into it, so that pointer holds only until the next call
// that answers.
std::string g_result;

// Stores the answer for velbo_result and hands back the call's return value, so each export can
// end in one line.
int Answer(std::string result, int value) {
  g_result = std::move(result);
  return value;
}

// Each channel is taken as one byte, 0..255, giving two upper-case digits: red 200 gives 200 >> 4
// = 12 and 200 & 15 = 8, so "C8".
std::string Hex(QuizRgb rgb) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex = "#";
  for (int v : {rgb.red, rgb.green, rgb.blue}) {
    hex += kDigits[v >> 4];
    hex += kDigits[v & 15];
  }
  return hex;
}

// Maps a verdict to the name the page paints it by; kDefault falls through to "none".
const char* PaintName(const char* verdict) {
  switch (VerdictPaintOf(verdict)) {
    case VerdictPaint::kRight: return "right";
    case VerdictPaint::kWrong: return "wrong";
    case VerdictPaint::kAnagram: return "anagram";
    case VerdictPaint::kNear: return "near";
    case VerdictPaint::kDefault: break;
  }
  return "none";
}

// The colours the page paints with, the player's own.
void WriteColours(JsonText* json, const QuizContent& c) {
  json->BeginObject("colours");
  json->Utf8("page", Hex(QuizRgb{c.back_red, c.back_green, c.back_blue}));
  // Labels are black or white as LabelTextIsBlack decides, from the background's red and green
  // only.
  json->Utf8("labels", LabelTextIsBlack(c.back_red, c.back_green) ? "#000000" : "#FFFFFF");
  json->Utf8("right", Hex(kRightRgb));
  json->Utf8("wrong", Hex(kWrongRgb));
  json->Utf8("anagram", Hex(kAnagramRgb));
  json->Utf8("near", Hex(kNearRgb));
  json->Utf8("question", Hex(kQuestionTextRgb));
  json->Utf8("panel", Hex(kPanelRgb));
  json->Utf8("link", Hex(kLinkRgb));
  json->EndObject();
}

// The questions as the player's page plans them: each question's text, its
// note or word-count hint (and whether it shows from the start), and the
// labels of the answer rows.
void WriteQuestions(JsonText* json, const QuizContent& c) {
  // Every picture is planned as a square of kPictureBoxSize, so the plan needs no picture bytes.
  const PagePlan plan = PlanQuestionPage(c, [](int) { return PictureSize{kPictureBoxSize, kPictureBoxSize}; });
  json->BeginArray("questions");
  for (const PlannedQuestion& q : plan.questions) {
    json->BeginObject();
    json->Number("number", q.question);
    // Each question owns the run of control_count plan controls starting at first_control; only
    // its text and its note are written, other kinds are skipped.
    for (std::size_t i = q.first_control; i < q.first_control + q.control_count; ++i) {
      const PlannedControl& control = plan.controls[i];
      switch (control.kind) {
        case PageControl::kQuestionText:
          json->Text("text", control.text);
          break;
        case PageControl::kNote:
          json->Text("note", control.text);
          json->Boolean("noteShown", !control.hidden);
          break;
        default:
          break;
      }
    }
    json->EndObject();
  }
  json->EndArray();
}

// Quiz texts go through Text, so they are converted from Windows-1252 to UTF-8 on the way.
std::string QuizJson(const PageState& state) {
  const QuizContent& c = state.content;
  JsonText json;
  json.BeginObject();
  json.Number("outcome", state.outcome);
  // An outcome with no message is written as an empty text, so the page always gets a string.
  const char* message = LoadOutcomeMessage(state.outcome);
  json.Text("message", message != nullptr ? message : "");
  json.Text("title", c.title);
  json.Text("author", c.author);
  json.Text("explanation", c.explanation);
  // The two answer labels go as an unkeyed array, label 1 first.
  json.BeginArray("labels");
  json.Text("", c.answer_label_1);
  json.Text("", c.answer_label_2);
  json.EndArray();
  json.Number("layout", c.layout);
  json.Number("answersPerQuestion", c.answers_per_question);
  json.Number("questionCount", c.question_count);
  json.Number("noteKind", c.note_kind);
  json.Text("link", c.link_text);
  json.Text("credit", c.credit_text);
  json.Text("emptyVerdict", kVerdictEmpty);
  json.Text("scoreText", ScoreText(state));
  const SolvedDisplay solved = DisplayWhenSolved(c.note_kind);
  json.Boolean("solvedShowsNote", solved.note);
  json.Boolean("solvedShowsAnswerPicture", ShowsAnswerPicture(static_cast<int>(c.layout), c.note_kind));
  WriteColours(&json, c);
  WriteQuestions(&json, c);
  json.EndObject();
  return json.str();
}

// The effects other than solved are written only when the verdict changed, as BoxResult keeps them
// only then; a refused box has a null verdict and is written with an empty one.
void WriteResult(JsonText* json, const BoxResult& r) {
  json->BeginObject();
  json->Number("box", r.box);
  json->Number("question", r.question);
  json->Text("verdict", r.verdict != nullptr ? r.verdict : "");
  json->Utf8("paint", PaintName(r.verdict != nullptr ? r.verdict : ""));
  json->Boolean("changed", r.changed);
  json->Boolean("solved", r.effects.solved);
  json->Boolean("showSolved", r.changed && r.effects.show_solved);
  json->Boolean("hideNote", r.changed && r.effects.hide_note);
  json->Boolean("revealAllNotes", r.changed && r.effects.reveal_all_notes);
  json->EndObject();
}

// The top-level changed is true when any box changed; score, score text and code are read from
// g_state after the grading, not from the results.
std::string ResultsJson(const std::vector<BoxResult>& results) {
  JsonText json;
  json.BeginObject();
  json.BeginArray("boxes");
  bool changed = false;
  for (const BoxResult& r : results) {
    WriteResult(&json, r);
    changed = changed || r.changed;
  }
  json.EndArray();
  json.Boolean("changed", changed);
  json.Number("score", Score(g_state));
  json.Text("scoreText", ScoreText(g_state));
  json.Text("code", CodeText(g_state));
  json.EndObject();
  return json.str();
}

std::string TextOf(const std::uint8_t* bytes, std::uint32_t size) {
  return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}

}  // namespace

extern "C" {

// A request for 0 bytes asks malloc for 1, so a zero-length write still gets a block of its own;
// the page gives it back with velbo_free.
VELBO_EXPORT(velbo_alloc) std::uint8_t* velbo_alloc(std::uint32_t size) {
  return static_cast<std::uint8_t*>(std::malloc(size == 0 ? 1 : size));
}

VELBO_EXPORT(velbo_free) void velbo_free(std::uint8_t* pointer) { std::free(pointer); }

VELBO_EXPORT(velbo_result) const std::uint8_t* velbo_result() {
  return reinterpret_cast<const std::uint8_t*>(g_result.data());
}

VELBO_EXPORT(velbo_result_size) std::uint32_t velbo_result_size() {
  return static_cast<std::uint32_t>(g_result.size());
}

VELBO_EXPORT(velbo_open)
int velbo_open(const std::uint8_t* package, std::uint32_t package_size, const std::uint8_t* codes,
               std::uint32_t codes_size) {
  const LoadOutcome outcome = OpenPageState(&g_state, package, package_size, codes, codes_size);
  return Answer(QuizJson(g_state), outcome);
}

// A box outside 1..BoxCount gives an empty BoxResult: nothing is graded, the answer names box 0
// and the call returns 0.
VELBO_EXPORT(velbo_check) int velbo_check(int box, const std::uint8_t* typed, std::uint32_t typed_size) {
  const BoxResult result = GradeBox(&g_state, box, TextOf(typed, typed_size));
  return Answer(ResultsJson({result}), result.changed ? 1 : 0);
}

VELBO_EXPORT(velbo_try_everywhere)
int velbo_try_everywhere(int box, const std::uint8_t* typed, std::uint32_t typed_size) {
  // Returns how many boxes changed verdict, for example 2 when the text turned two boxes right.
  const std::vector<BoxResult> results = TryEverywhere(&g_state, box, TextOf(typed, typed_size));
  int changed = 0;
  for (const BoxResult& r : results) changed += r.changed ? 1 : 0;
  return Answer(ResultsJson(results), changed);
}

// Splits the bytes at each NUL into one text per box: "a\0\0b\0" gives "a", "" and "b" and returns
// 3. Bytes after the last NUL form no box.
VELBO_EXPORT(velbo_answers_file) int velbo_answers_file(const std::uint8_t* texts, std::uint32_t size) {
  std::vector<std::string> boxes;
  std::string current;
  for (std::uint32_t i = 0; i < size; ++i) {
    if (texts[i] == 0) {
      boxes.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(texts[i]);
    }
  }
  return Answer(AnswersFile(boxes), static_cast<int>(boxes.size()));
}

// Returns the file's line count, which need not equal the number of texts answered.
VELBO_EXPORT(velbo_read_answers) int velbo_read_answers(const std::uint8_t* bytes, std::uint32_t size) {
  const ReadAnswers read = ReadAnswersFile(g_state, bytes, size);
  JsonText json;
  json.BeginObject();
  json.Number("lines", static_cast<long long>(read.lines));
  json.BeginArray("texts");
  for (const std::string& text : read.texts) json.Utf8("", text);
  json.EndArray();
  json.EndObject();
  return Answer(json.str(), static_cast<int>(read.lines));
}

// Unlike the other exports it answers nothing: it changes the page's bytes in place and leaves
// g_result as it was.
VELBO_EXPORT(velbo_unswap) void velbo_unswap(std::uint8_t* bytes, std::uint32_t size) {
  for (std::uint32_t i = 0; i < size; ++i) bytes[i] = SwapNibbles(bytes[i]);
}

VELBO_EXPORT(velbo_hash)
int velbo_hash(const std::uint8_t* package, std::uint32_t package_size, const std::uint8_t* codes,
               std::uint32_t codes_size) {
  // Answers the hash's hex digits, not JSON; 16 is their count.
  return Answer(BlocksHash(package, package_size, codes, codes_size), 16);
}

}  // extern "C"

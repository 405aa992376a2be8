#include "tools/quiz_source.h"

#include <cstdio>

#include <toml++/toml.h>

#include "package/quiz_content.h"
#include "tools/file_bytes.h"
#include "tools/text_encoding.h"

namespace {

struct Context {
  std::string name;   // the source file, for messages
  std::string error;
};

bool Fail(Context* ctx, const toml::source_region& where, const std::string& what) {
  ctx->error = ctx->name;
  if (where.begin.line != 0) ctx->error += ":" + std::to_string(where.begin.line);
  ctx->error += ": " + what;
  return false;
}

// Reads an optional string field, converts it and checks that the player can
// hold it: at most 259 bytes, no '|', carriage return, line feed or NUL.
bool GetText(Context* ctx, const toml::table& table, const char* key, const std::string& label,
             std::string* out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  const toml::value<std::string>* value = node->as_string();
  if (value == nullptr) return Fail(ctx, node->source(), label + " must be a text");
  std::uint32_t bad = 0;
  if (!Utf8ToWindows1252(value->get(), out, &bad)) {
    return Fail(ctx, node->source(),
                label + " holds " + DescribeCodePoint(bad) + ", which has no Windows-1252 byte");
  }
  if (out->size() > static_cast<std::size_t>(kMaxTextLength)) {
    return Fail(ctx, node->source(),
                label + " is " + std::to_string(out->size()) + " bytes long; at most 259 fit");
  }
  for (char c : *out) {
    if (c == '|' || c == '\r' || c == '\n' || c == '\0') {
      return Fail(ctx, node->source(),
                  label + " holds a '|', a line break or a NUL, which the player cannot keep");
    }
  }
  return true;
}

// Reads an optional file name; it stays in UTF-8, as the file system has it.
bool GetPath(Context* ctx, const toml::table& table, const char* key, const std::string& label,
             std::string* out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  if (!node->is_string()) return Fail(ctx, node->source(), label + " must be a file name");
  *out = node->as_string()->get();
  return true;
}

struct Named {
  const char* name;
  int value;
};

constexpr Named kLayouts[] = {{"text", kLayoutText}, {"pictures", kLayoutPictures},
                              {"audio", kLayoutAudio}, {"video", kLayoutVideo}};
constexpr Named kNoteKinds[] = {{"none", kNoteNone},
                                {"answer-picture", kNoteAnswerPicture},
                                {"note", kNoteText},
                                {"note-and-answer-picture", kNoteTextAndPicture},
                                {"all-notes-at-end", kNoteAllAtEnd},
                                {"word-count", kNoteWordCount}};

template <std::size_t N>
bool GetNamed(Context* ctx, const toml::table& table, const char* key, const Named (&names)[N],
              int* out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return true;
  const toml::value<std::string>* value = node->as_string();
  std::string allowed;
  for (const Named& n : names) allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + n.name + "\"";
  if (value != nullptr) {
    for (const Named& n : names) {
      if (value->get() == n.name) {
        *out = n.value;
        return true;
      }
    }
  }
  return Fail(ctx, node->source(), std::string(key) + " must be one of " + allowed);
}

bool GetColour(Context* ctx, const toml::table& table, QuizSource* quiz) {
  const toml::node* node = table.get("colour");
  if (node == nullptr) return true;
  const toml::value<std::string>* value = node->as_string();
  unsigned r, g, b;
  char end;
  if (value == nullptr || value->get().size() != 7 ||
      std::sscanf(value->get().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) != 3) {
    return Fail(ctx, node->source(), "colour must be written \"#RRGGBB\", e.g. \"#5A5F96\"");
  }
  quiz->back_red = static_cast<std::uint8_t>(r);
  quiz->back_green = static_cast<std::uint8_t>(g);
  quiz->back_blue = static_cast<std::uint8_t>(b);
  return true;
}

// A question's clip (audio and video layouts): `clip`, or `picture` as
// older quizzes have it; both name the same resource, so one at most.
bool GetClip(Context* ctx, const toml::table& table, int layout, const std::string& where,
             std::string* out) {
  const toml::node* node = table.get("clip");
  if (node == nullptr) return true;
  if (layout != kLayoutAudio && layout != kLayoutVideo) {
    return Fail(ctx, node->source(), where + "clip is only for the audio and video layouts");
  }
  if (!out->empty()) {
    return Fail(ctx, node->source(), where + "give the clip as clip or as picture, not both");
  }
  return GetPath(ctx, table, "clip", where + "clip", out);
}

bool ReadQuestions(Context* ctx, const toml::table& root, int layout, QuizSource* quiz) {
  const toml::node* node = root.get("question");
  if (node == nullptr) return Fail(ctx, root.source(), "the quiz has no [[question]]");
  const toml::array* list = node->as_array();
  if (list == nullptr) return Fail(ctx, node->source(), "question must be a list of [[question]] tables");
  if (list->size() > static_cast<std::size_t>(kMaxQuestions)) {
    return Fail(ctx, node->source(), "the quiz has " + std::to_string(list->size()) +
                                         " questions; a player holds at most 96");
  }
  int number = 0;
  for (const toml::node& item : *list) {
    ++number;
    const toml::table* table = item.as_table();
    if (table == nullptr) return Fail(ctx, item.source(), "each question must be a [[question]] table");
    std::string where = "question " + std::to_string(number) + ": ";
    QuizSourceQuestion q;
    if (!GetText(ctx, *table, "text", where + "text", &q.question) ||
        !GetText(ctx, *table, "answer", where + "answer", &q.answer_1) ||
        !GetText(ctx, *table, "answer2", where + "answer2", &q.answer_2) ||
        !GetText(ctx, *table, "note", where + "note", &q.note) ||
        !GetPath(ctx, *table, "picture", where + "picture", &q.picture) ||
        !GetPath(ctx, *table, "answer_picture", where + "answer_picture", &q.answer_picture) ||
        !GetClip(ctx, *table, layout, where, &q.picture)) {
      return false;
    }
    if (table->get("answer") == nullptr) return Fail(ctx, table->source(), where + "answer is missing");
    bool two = table->get("answer2") != nullptr;
    if (number == 1) quiz->answers_per_question = two ? 2 : 1;
    if (two != (quiz->answers_per_question == 2)) {
      return Fail(ctx, table->source(),
                  where + "either every question has answer2 or none has");
    }
    q.line = static_cast<int>(table->source().begin.line);
    auto line_of = [table](const char* key) {
      const toml::node* field = table->get(key);
      return field == nullptr ? 0 : static_cast<int>(field->source().begin.line);
    };
    q.answer_line = line_of("answer");
    q.answer2_line = line_of("answer2");
    q.picture_line = table->get("clip") != nullptr ? line_of("clip") : line_of("picture");
    q.answer_picture_line = line_of("answer_picture");
    quiz->questions.push_back(q);
  }
  return true;
}

bool ReadCodes(Context* ctx, const toml::table& root, QuizSource* quiz) {
  const toml::node* node = root.get("codes");
  if (node == nullptr) return true;
  const toml::array* list = node->as_array();
  if (list == nullptr) return Fail(ctx, node->source(), "codes must be a list of texts");
  if (list->size() > quiz->questions.size()) {
    return Fail(ctx, node->source(), "there are more codes than questions");
  }
  int s = 0;
  for (const toml::node& item : *list) {
    ++s;
    std::uint32_t bad = 0;
    std::string code;
    const toml::value<std::string>* value = item.as_string();
    if (value == nullptr) return Fail(ctx, item.source(), "code " + std::to_string(s) + " must be a text");
    if (!Utf8ToWindows1252(value->get(), &code, &bad)) {
      return Fail(ctx, item.source(), "code " + std::to_string(s) + " holds " + DescribeCodePoint(bad) +
                                          ", which has no Windows-1252 byte");
    }
    if (code.find_first_of(std::string("\r\n\0", 3)) != std::string::npos || code.size() > 259) {
      return Fail(ctx, item.source(),
                  "code " + std::to_string(s) + " must be one line of at most 259 bytes");
    }
    quiz->codes.push_back(code);
  }
  return true;
}

bool IsAbsolutePath(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':') return true;
  if (!path.empty() && path[0] == '\\') return true;
#endif
  return !path.empty() && path[0] == '/';
}

template <std::size_t N>
const char* NameOf(const Named (&names)[N], int value) {
  for (const Named& n : names) {
    if (n.value == value) return n.name;
  }
  return nullptr;
}

}  // namespace

const char* LayoutName(int layout) { return NameOf(kLayouts, layout); }
const char* NoteKindName(int note_kind) { return NameOf(kNoteKinds, note_kind); }

bool ParseQuizSource(const std::string& toml_text, const std::string& name, QuizSource* quiz,
                     std::string* error) {
  Context ctx{name, ""};
  toml::table root;
  try {
    root = toml::parse(toml_text, name);
  } catch (const toml::parse_error& e) {
    Fail(&ctx, e.source(), std::string(e.description()));
    *error = ctx.error;
    return false;
  }
  *quiz = QuizSource{};
  std::string labels[2];
  int layout = kLayoutText;
  bool ok = GetText(&ctx, root, "title", "title", &quiz->title) &&
            GetText(&ctx, root, "author", "author", &quiz->author) &&
            GetText(&ctx, root, "explanation", "explanation", &quiz->explanation) &&
            GetNamed(&ctx, root, "layout", kLayouts, &layout) &&
            GetNamed(&ctx, root, "notes", kNoteKinds, &quiz->note_kind) &&
            GetColour(&ctx, root, quiz) && ReadQuestions(&ctx, root, layout, quiz) &&
            ReadCodes(&ctx, root, quiz);
  if (ok && root.get("answer_labels") != nullptr) {
    const toml::array* list = root.get("answer_labels")->as_array();
    if (list == nullptr || list->size() != 2 || !list->get(0)->is_string() || !list->get(1)->is_string()) {
      ok = Fail(&ctx, root.get("answer_labels")->source(), "answer_labels must be a list of two texts");
    } else {
      toml::table pair;
      pair.insert("first", *list->get(0)->as_string());
      pair.insert("second", *list->get(1)->as_string());
      ok = GetText(&ctx, pair, "first", "answer_labels", &quiz->answer_label_1) &&
           GetText(&ctx, pair, "second", "answer_labels", &quiz->answer_label_2);
    }
  }
  quiz->layout = static_cast<std::uint32_t>(layout);
  if (!ok) *error = ctx.error;
  return ok;
}

bool ReadQuizSource(const std::string& path, QuizSource* quiz, std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) {
    *error = path + ": cannot be read";
    return false;
  }
  if (!ParseQuizSource(std::string(bytes.begin(), bytes.end()), path, quiz, error)) return false;
#ifdef _WIN32
  const char* separators = "/\\";
#else
  const char* separators = "/";
#endif
  const std::size_t slash = path.find_last_of(separators);
  ResolveQuizPaths(slash == std::string::npos ? std::string() : path.substr(0, slash + 1), quiz);
  return true;
}

void ResolveQuizPaths(const std::string& folder, QuizSource* quiz) {
  for (QuizSourceQuestion& q : quiz->questions) {
    if (!q.picture.empty() && !IsAbsolutePath(q.picture)) q.picture = folder + q.picture;
    if (!q.answer_picture.empty() && !IsAbsolutePath(q.answer_picture)) {
      q.answer_picture = folder + q.answer_picture;
    }
  }
}

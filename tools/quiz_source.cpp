#include "tools/quiz_source.h"

#include <cstdio>

#include <toml++/toml.h>

#include "package/quiz_content.h"
#include "tools/file_bytes.h"
#include "utils/text_encoding.h"

namespace {

// What reading found so far. Every problem is noted and the reading goes on
// with the next field, so that an author sees them all at once.
struct Context {
  std::vector<Diagnostic>* diagnostics;
  int question = 0;  // the question being read, from 1; 0 outside them
};

int LineOf(const toml::source_region& where) { return static_cast<int>(where.begin.line); }

// Notes an error; returns false so that a reader can say it stopped there.
bool Fail(Context* ctx, const toml::source_region& where, Problem problem,
          QuizField field = QuizField::kNone, std::vector<std::string> args = {}, int index = 0) {
  Diagnostic d;
  d.problem = problem;
  d.line = LineOf(where);
  d.question = ctx->question;
  d.field = field;
  d.index = index;
  d.args = std::move(args);
  ctx->diagnostics->push_back(std::move(d));
  return false;
}

// Converts `utf8` to Windows-1252 into `out`. A character with no byte
// there is an error, and becomes a '?', so that the rest of the text is kept.
// What the player can hold (length, '|', line breaks) is for the checks.
void ConvertText(Context* ctx, const toml::source_region& where, QuizField field, int index,
                 const std::string& utf8, std::string* out) {
  std::uint32_t bad = 0;
  *out = Utf8ToWindows1252Replacing(utf8, &bad);
  if (bad != 0) Fail(ctx, where, Problem::kNoWindows1252, field, {DescribeCodePoint(bad)}, index);
}

// Reads an optional string field into `out`, converted to Windows-1252, and
// notes its line in `line` when given.
void GetText(Context* ctx, const toml::table& table, const char* key, QuizField field,
             std::string* out, int* line = nullptr) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return;
  if (line != nullptr) *line = LineOf(node->source());
  const toml::value<std::string>* value = node->as_string();
  if (value == nullptr) {
    Fail(ctx, node->source(), Problem::kNotText, field);
    return;
  }
  ConvertText(ctx, node->source(), field, 0, value->get(), out);
}

// Reads an optional file name; it stays in UTF-8, as the file system has it.
void GetPath(Context* ctx, const toml::table& table, const char* key, QuizField field,
             std::string* out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return;
  if (!node->is_string()) {
    Fail(ctx, node->source(), Problem::kNotFileName, field);
    return;
  }
  *out = node->as_string()->get();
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
void GetNamed(Context* ctx, const toml::table& table, const char* key, QuizField field,
              const Named (&names)[N], int* out) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return;
  const toml::value<std::string>* value = node->as_string();
  if (value != nullptr) {
    for (const Named& n : names) {
      if (value->get() == n.name) {
        *out = n.value;
        return;
      }
    }
  }
  std::string allowed;
  for (const Named& n : names) allowed += std::string(allowed.empty() ? "" : ", ") + "\"" + n.name + "\"";
  Fail(ctx, node->source(), Problem::kBadChoice, field, {allowed});
}

void GetColour(Context* ctx, const toml::table& table, QuizSource* quiz) {
  const toml::node* node = table.get("colour");
  if (node == nullptr) return;
  const toml::value<std::string>* value = node->as_string();
  unsigned r, g, b;
  char end;
  if (value == nullptr || value->get().size() != 7 ||
      std::sscanf(value->get().c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) != 3) {
    Fail(ctx, node->source(), Problem::kBadColour, QuizField::kColour);
    return;
  }
  quiz->back_red = static_cast<std::uint8_t>(r);
  quiz->back_green = static_cast<std::uint8_t>(g);
  quiz->back_blue = static_cast<std::uint8_t>(b);
}

// The code point as a TOML escape: \uXXXX or \UXXXXXXXX.
std::string Escape(std::uint32_t cp) {
  char escape[16];
  std::snprintf(escape, sizeof escape, cp > 0xFFFF ? "\\U%08X" : "\\u%04X", static_cast<unsigned>(cp));
  return escape;
}

// The TOML reader asks of every character above 0x7F it meets outside a
// text whether it is a space, a question its table of Unicode spaces gets
// wrong for most of them (its code then runs past its end). So it is given
// the source in ASCII, meaning the same: each such character of a text
// becomes its escape, a text between single quotes (which keeps escapes as
// they are) becomes one between double quotes, and a comment loses its
// accents. Lines stay where they were. Outside texts and comments such a
// character is an error anyway, reported here as `problem` (false), and so
// are bytes that are not UTF-8.
bool AsciiSource(const std::string& text, std::string* ascii, Diagnostic* problem) {
  enum { kPlain, kComment, kBasic, kLiteral, kMultiBasic, kMultiLiteral } state = kPlain;
  const auto triple = [&](std::size_t i, char quote) {
    return i + 2 < text.size() && text[i] == quote && text[i + 1] == quote && text[i + 2] == quote;
  };
  // Past the three quotes that end a multi-line text at `i`, and up to two
  // more, which belong to the text.
  const auto past_end = [&](std::size_t i, char quote) {
    std::size_t end = i + 3;
    while (end < i + 5 && end < text.size() && text[end] == quote) ++end;
    return end;
  };
  ascii->clear();
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      std::uint32_t cp = 0;
      std::size_t next = i;
      problem->line = line;
      if (!NextUtf8CodePoint(text, &next, &cp)) {
        problem->problem = Problem::kNotUtf8;
        return false;
      }
      if (state == kPlain) {
        problem->problem = Problem::kMisplacedCharacter;
        problem->args = {DescribeCodePoint(cp)};
        return false;
      }
      *ascii += state == kComment ? std::string("?") : Escape(cp);
      i = next;
      continue;
    }
    if (c == '\n') ++line;
    switch (state) {
      case kPlain:
        if (triple(i, '"') || triple(i, '\'')) {
          state = c == '"' ? kMultiBasic : kMultiLiteral;
          *ascii += "\"\"\"";
          i += 3;
          continue;
        }
        if (c == '#') state = kComment;
        if (c == '"') state = kBasic;
        if (c == '\'') {
          state = kLiteral;
          *ascii += '"';
          ++i;
          continue;
        }
        break;
      case kComment:
        if (c == '\n') state = kPlain;
        break;
      case kBasic:
      case kMultiBasic:
        if (state == kMultiBasic && triple(i, '"')) {
          const std::size_t end = past_end(i, '"');
          ascii->append(text, i, end - i);
          i = end;
          state = kPlain;
          continue;
        }
        if (c == '\\' && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0x80) {
          ascii->append(text, i, 2);
          if (text[i + 1] == '\n') ++line;
          i += 2;
          continue;
        }
        if (state == kBasic && (c == '"' || c == '\n')) state = kPlain;
        break;
      case kLiteral:
      case kMultiLiteral:
        if (state == kMultiLiteral && triple(i, '\'')) {
          const std::size_t end = past_end(i, '\'');
          *ascii += std::string(end - i - 3, '\'') + "\"\"\"";
          i = end;
          state = kPlain;
          continue;
        }
        if (state == kLiteral && c == '\'') {
          *ascii += '"';
          state = kPlain;
          ++i;
          continue;
        }
        if (c == '\\' || c == '"') {
          // Kept as written: escaped in the double-quoted text.
          *ascii += '\\';
          *ascii += c;
          ++i;
          continue;
        }
        if (state == kLiteral && c == '\n') state = kPlain;
        break;
    }
    *ascii += c;
    ++i;
  }
  return true;
}

// Keys a source may hold, at the top and in each [[question]].
const std::vector<std::string> kQuizKeys = {"title",  "author", "explanation",   "layout", "notes",
                                            "colour", "codes",  "answer_labels", "question"};
const std::vector<std::string> kQuestionKeys = {"text",    "answer",         "answer2", "note",
                                                "picture", "answer_picture", "clip"};

// Every key of `table` that is not in `known` is an error naming the nearest
// known one, so that `color` does not silently lose what the author wrote.
void RefuseUnknownKeys(Context* ctx, const toml::table& table, const std::vector<std::string>& known) {
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    bool found = false;
    for (const std::string& k : known) found = found || k == name;
    if (!found) Fail(ctx, node.source(), Problem::kUnknownKey, QuizField::kNone, {name, NearestKey(name, known)});
  }
}

// A question's clip (audio and video layouts): `clip`, or `picture` as
// older quizzes have it; both name the same resource, so one at most.
void GetClip(Context* ctx, const toml::table& table, int layout, std::string* out) {
  const toml::node* node = table.get("clip");
  if (node == nullptr) return;
  if (layout != kLayoutAudio && layout != kLayoutVideo) {
    Fail(ctx, node->source(), Problem::kClipWrongLayout, QuizField::kClip);
    return;
  }
  if (!out->empty()) {
    Fail(ctx, node->source(), Problem::kClipTwice, QuizField::kClip);
    return;
  }
  GetPath(ctx, table, "clip", QuizField::kClip, out);
}

// Every [[question]] as written, however many: the checks hold the quiz
// to what a player holds. A quiz has two answers per question as soon as one
// question gives answer2.
void ReadQuestions(Context* ctx, const toml::table& root, int layout, QuizSource* quiz) {
  const toml::node* node = root.get("question");
  if (node == nullptr) return;
  const toml::array* list = node->as_array();
  if (list == nullptr) {
    Fail(ctx, node->source(), Problem::kQuestionNotList);
    return;
  }
  const bool clips = layout == kLayoutAudio || layout == kLayoutVideo;
  int number = 0;
  for (const toml::node& item : *list) {
    ctx->question = ++number;
    const toml::table* table = item.as_table();
    if (table == nullptr) {
      Fail(ctx, item.source(), Problem::kQuestionNotTable);
      quiz->questions.emplace_back();
      quiz->questions.back().line = LineOf(item.source());
      continue;
    }
    RefuseUnknownKeys(ctx, *table, kQuestionKeys);
    QuizSourceQuestion q;
    q.line = LineOf(table->source());
    GetText(ctx, *table, "text", QuizField::kText, &q.question, &q.text_line);
    GetText(ctx, *table, "answer", QuizField::kAnswer, &q.answer_1, &q.answer_line);
    GetText(ctx, *table, "answer2", QuizField::kAnswer2, &q.answer_2, &q.answer2_line);
    GetText(ctx, *table, "note", QuizField::kNote, &q.note, &q.note_line);
    GetPath(ctx, *table, "picture", clips ? QuizField::kClip : QuizField::kPicture, &q.picture);
    GetPath(ctx, *table, "answer_picture", QuizField::kAnswerPicture, &q.answer_picture);
    GetClip(ctx, *table, layout, &q.picture);
    if (table->get("answer2") != nullptr) quiz->answers_per_question = 2;
    auto line_of = [table](const char* key) {
      const toml::node* field = table->get(key);
      return field == nullptr ? 0 : LineOf(field->source());
    };
    q.picture_line = table->get("clip") != nullptr ? line_of("clip") : line_of("picture");
    q.answer_picture_line = line_of("answer_picture");
    quiz->questions.push_back(q);
  }
  ctx->question = 0;
}

// Every code as written; the checks hold them to one per question.
void ReadCodes(Context* ctx, const toml::table& root, QuizSource* quiz) {
  const toml::node* node = root.get("codes");
  if (node == nullptr) return;
  const toml::array* list = node->as_array();
  if (list == nullptr) {
    Fail(ctx, node->source(), Problem::kCodesNotList, QuizField::kCode, {}, 1);
    return;
  }
  int s = 0;
  for (const toml::node& item : *list) {
    ++s;
    std::string code;
    const toml::value<std::string>* value = item.as_string();
    if (value == nullptr) {
      Fail(ctx, item.source(), Problem::kNotText, QuizField::kCode, {}, s);
    } else {
      ConvertText(ctx, item.source(), QuizField::kCode, s, value->get(), &code);
    }
    quiz->codes.push_back(code);
    quiz->code_lines.push_back(LineOf(item.source()));
  }
}

void ReadAnswerLabels(Context* ctx, const toml::table& root, QuizSource* quiz) {
  const toml::node* node = root.get("answer_labels");
  if (node == nullptr) return;
  quiz->answer_labels_line = LineOf(node->source());
  const toml::array* list = node->as_array();
  if (list == nullptr || list->size() != 2 || !list->get(0)->is_string() || !list->get(1)->is_string()) {
    Fail(ctx, node->source(), Problem::kAnswerLabelsNotPair, QuizField::kAnswerLabels);
    return;
  }
  ConvertText(ctx, node->source(), QuizField::kAnswerLabels, 0, list->get(0)->as_string()->get(),
              &quiz->answer_label_1);
  ConvertText(ctx, node->source(), QuizField::kAnswerLabels, 0, list->get(1)->as_string()->get(),
              &quiz->answer_label_2);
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

// The first error, as velbo-pack prints it.
bool FirstError(const std::vector<Diagnostic>& diagnostics, const std::string& name,
                std::string* error) {
  for (const Diagnostic& d : diagnostics) {
    if (d.severity == Severity::kError) {
      *error = FormatDiagnostic(d, name);
      return false;
    }
  }
  return true;
}

}  // namespace

const char* LayoutName(int layout) { return NameOf(kLayouts, layout); }
const char* NoteKindName(int note_kind) { return NameOf(kNoteKinds, note_kind); }

bool ParseQuizSourceAll(const std::string& toml_text, QuizSource* quiz,
                        std::vector<Diagnostic>* diagnostics) {
  *quiz = QuizSource{};
  Context ctx{diagnostics, 0};
  std::string ascii;
  Diagnostic misread;
  if (!AsciiSource(toml_text, &ascii, &misread)) {
    diagnostics->push_back(misread);
    return false;
  }
  toml::table root;
  try {
    root = toml::parse(ascii);
  } catch (const toml::parse_error& e) {
    Fail(&ctx, e.source(), Problem::kSyntax, QuizField::kNone, {std::string(e.description())});
    return false;
  }
  const std::size_t first = diagnostics->size();
  RefuseUnknownKeys(&ctx, root, kQuizKeys);
  int layout = kLayoutText;
  GetText(&ctx, root, "title", QuizField::kTitle, &quiz->title, &quiz->title_line);
  GetText(&ctx, root, "author", QuizField::kAuthor, &quiz->author, &quiz->author_line);
  GetText(&ctx, root, "explanation", QuizField::kExplanation, &quiz->explanation,
          &quiz->explanation_line);
  GetNamed(&ctx, root, "layout", QuizField::kLayout, kLayouts, &layout);
  GetNamed(&ctx, root, "notes", QuizField::kNotes, kNoteKinds, &quiz->note_kind);
  GetColour(&ctx, root, quiz);
  ReadQuestions(&ctx, root, layout, quiz);
  ReadCodes(&ctx, root, quiz);
  ReadAnswerLabels(&ctx, root, quiz);
  quiz->layout = static_cast<std::uint32_t>(layout);
  return !HasErrors(std::vector<Diagnostic>(diagnostics->begin() + first, diagnostics->end()));
}

bool ParseQuizSource(const std::string& toml_text, const std::string& name, QuizSource* quiz,
                     std::string* error) {
  std::vector<Diagnostic> diagnostics;
  ParseQuizSourceAll(toml_text, quiz, &diagnostics);
  return FirstError(diagnostics, name, error);
}

bool ReadQuizSourceAll(const std::string& path, QuizSource* quiz,
                       std::vector<Diagnostic>* diagnostics) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes)) {
    *quiz = QuizSource{};
    Diagnostic d;
    d.problem = Problem::kSourceUnreadable;
    diagnostics->push_back(d);
    return false;
  }
  const bool read = ParseQuizSourceAll(std::string(bytes.begin(), bytes.end()), quiz, diagnostics);
  ResolveQuizPaths(QuizFolder(path), quiz);
  return read;
}

bool ReadQuizSource(const std::string& path, QuizSource* quiz, std::string* error) {
  std::vector<Diagnostic> diagnostics;
  ReadQuizSourceAll(path, quiz, &diagnostics);
  return FirstError(diagnostics, path, error);
}

std::string QuizFolder(const std::string& path) {
#ifdef _WIN32
  const char* separators = "/\\";
#else
  const char* separators = "/";
#endif
  const std::size_t slash = path.find_last_of(separators);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ResolveQuizPaths(const std::string& folder, QuizSource* quiz) {
  quiz->folder = folder;
  for (QuizSourceQuestion& q : quiz->questions) {
    if (!q.picture.empty() && !IsAbsolutePath(q.picture)) q.picture = folder + q.picture;
    if (!q.answer_picture.empty() && !IsAbsolutePath(q.answer_picture)) {
      q.answer_picture = folder + q.answer_picture;
    }
  }
}

std::string NameInFolder(const std::string& path, const std::string& folder) {
  if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0) {
    return path.substr(folder.size());
  }
  return path;
}

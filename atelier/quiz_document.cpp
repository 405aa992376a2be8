/*
 * Holds every edit the forms make to a QuizDocument. Typed UTF-8 is checked and converted to
 * Windows-1252 one character at a time through Takes and Convert, and each refusal carries a
 * French message. KeepTyped uses the same test to strip refused characters from a box as it is
 * typed in. Question fields go through Selected, so they read empty or are refused when selected
 * is -1 or out of range. Every setter compares before writing and sets dirty only on a real
 * change, and the list operations keep selected inside the list or at -1.
 */
#include "atelier/quiz_document.h"

#include <algorithm>

#include "package/quiz_content.h"
#include "grading/score.h"
#include "tools/quiz_check.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

bool IsClipLayout(std::uint32_t layout) { return layout == kLayoutAudio || layout == kLayoutVideo; }

// Both overloads return null when selected is -1 or past the end, so every question field must
// test the result.
QuizSourceQuestion* Selected(QuizDocument* doc) {
  if (doc->selected < 0 || doc->selected >= static_cast<int>(doc->quiz.questions.size())) return nullptr;
  return &doc->quiz.questions[static_cast<std::size_t>(doc->selected)];
}

const QuizSourceQuestion* Selected(const QuizDocument& doc) {
  if (doc.selected < 0 || doc.selected >= static_cast<int>(doc.quiz.questions.size())) return nullptr;
  return &doc.quiz.questions[static_cast<std::size_t>(doc.selected)];
}

// The Windows-1252 text a field holds, or null for a question field with no
// question selected (and for the codes, which are a list).
std::string* FieldOf(QuizDocument* doc, TextField field) {
  QuizSourceQuestion* q = Selected(doc);
  switch (field) {
    case TextField::kTitle: return &doc->quiz.title;
    case TextField::kAuthor: return &doc->quiz.author;
    case TextField::kExplanation: return &doc->quiz.explanation;
    case TextField::kAnswerLabel1: return &doc->quiz.answer_label_1;
    case TextField::kAnswerLabel2: return &doc->quiz.answer_label_2;
    case TextField::kQuestionText: return q ? &q->question : nullptr;
    case TextField::kAnswer1: return q ? &q->answer_1 : nullptr;
    case TextField::kAnswer2: return q ? &q->answer_2 : nullptr;
    case TextField::kNote: return q ? &q->note : nullptr;
    // The codes are a vector of strings rather than one text, so they go through CodesText and
    // SetCodesText instead.
    case TextField::kCodes: return nullptr;
  }
  // Reached only with a value outside the enumerators.
  return nullptr;
}

bool IsAnswer(TextField field) { return field == TextField::kAnswer1 || field == TextField::kAnswer2; }

EditResult Refuse(const std::string& cp1252_message) {
  return EditResult{false, Windows1252ToUtf8(cp1252_message)};
}

std::string NoByteMessage(std::uint32_t code_point) {
  return Windows1252ToUtf8("Le caract\xE8re ") + DescribeCodePoint(code_point) +
         Windows1252ToUtf8(" n'existe pas dans les textes du lecteur : il a \xE9t\xE9 refus\xE9.");
}

std::string RefusedMessage(TextField field) {
  return Windows1252ToUtf8(field == TextField::kCodes
                               ? "Un code ne garde pas de caract\xE8re nul : il a \xE9t\xE9 refus\xE9."
                               : "Le lecteur ne garde ni '|' ni retour \xE0 la ligne dans ce champ : "
                                 "le caract\xE8re a \xE9t\xE9 refus\xE9.");
}

// Whether a field takes a character: it has a Windows-1252 byte (`why`
// is then 0), and the player keeps it there (TextRefuses; the codes box
// holds a code per line).
bool Takes(TextField field, std::uint32_t code_point, std::uint32_t* why) {
  char byte = 0;
  *why = 0;
  // A code point with no Windows-1252 byte is reported in `why` so the message can name it; a
  // refusal by the player's field rules leaves `why` at 0.
  if (!Windows1252ByteOf(code_point, &byte)) {
    *why = code_point;
    return false;
  }
  // In the codes box a line end separates codes, so it passes here before TextRefuses is asked.
  if (field == TextField::kCodes && (byte == '\r' || byte == '\n')) return true;
  return !TextRefuses(QuizFieldOf(field), byte);
}

// Converts typed text for a field, or says why not.
EditResult Convert(TextField field, const std::string& utf8, std::string* out) {
  // `out` is cleared first and holds a partial conversion on refusal; callers use it only when
  // accepted.
  out->clear();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::uint32_t cp = 0, why = 0;
    // Undecodable UTF-8 is reported as U+FFFD, since the bytes name no code point.
    if (!NextUtf8CodePoint(utf8, &pos, &cp)) return EditResult{false, NoByteMessage(0xFFFD)};
    if (!Takes(field, cp, &why)) {
      return EditResult{false, why != 0 ? NoByteMessage(why) : RefusedMessage(field)};
    }
    char byte = 0;
    // Cannot fail here, because Takes already found the byte.
    Windows1252ByteOf(cp, &byte);
    out->push_back(byte);
  }
  return EditResult{};
}

// The lines of the form's codes text (a line ends at CR LF or LF), without
// their line ends.
std::vector<std::string> CodeLines(const std::string& utf8) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Runs while start <= size, so a text ending in '\n' yields a final empty line and an empty text
  // yields one empty line; e.g. "A\r\nB\n" gives A, B and "".
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(start, end - start);
    // Dropping one '\r' before the '\n' lets CR LF and LF both end a line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The codes of the form's text, line by line, without the empty lines at
// the end.
bool ParseCodes(const std::string& utf8, std::vector<std::string>* codes, EditResult* result) {
  codes->clear();
  // Each line is converted alone, and the first refused character stops the whole parse with its
  // message in `result`. Blank lines in the middle stay as empty codes, so line s remains the code
  // of score s.
  for (const std::string& line : CodeLines(utf8)) {
    std::string code;
    *result = Convert(TextField::kCodes, line, &code);
    if (!result->accepted) return false;
    codes->push_back(code);
  }
  while (!codes->empty() && codes->back().empty()) codes->pop_back();
  return true;
}

}  // namespace

// The one question makes selected 0 valid from the start, and dirty stays false.
QuizDocument NewQuizDocument() {
  QuizDocument doc;
  doc.quiz.questions.emplace_back();
  doc.selected = 0;
  return doc;
}

// Both answer labels map to the single check field kAnswerLabels; kNone comes back only for a
// value outside the enumerators.
QuizField QuizFieldOf(TextField field) {
  switch (field) {
    case TextField::kTitle: return QuizField::kTitle;
    case TextField::kAuthor: return QuizField::kAuthor;
    case TextField::kExplanation: return QuizField::kExplanation;
    case TextField::kAnswerLabel1:
    case TextField::kAnswerLabel2: return QuizField::kAnswerLabels;
    case TextField::kQuestionText: return QuizField::kText;
    case TextField::kAnswer1: return QuizField::kAnswer;
    case TextField::kAnswer2: return QuizField::kAnswer2;
    case TextField::kNote: return QuizField::kNote;
    case TextField::kCodes: return QuizField::kCode;
  }
  return QuizField::kNone;
}

std::string FieldText(const QuizDocument& doc, TextField field) {
  if (field == TextField::kCodes) return CodesText(doc);
  // The const_cast serves only to reuse the non-const lookup: nothing is written through the
  // pointer here.
  std::string* text = FieldOf(const_cast<QuizDocument*>(&doc), field);
  return text != nullptr ? Windows1252ToUtf8(*text) : std::string();
}

int FieldLimit(const QuizDocument& doc, TextField field) {
  // Answers in any layout but text are held to kGridAnswerMaxLength. Every other field, codes
  // included, is held to kMaxTextLength, per line for the codes.
  if (IsAnswer(field) && doc.quiz.layout != kLayoutText) return static_cast<int>(kGridAnswerMaxLength);
  return kMaxTextLength;
}

std::string LimitReachedMessage(const QuizDocument& doc, TextField field) {
  const std::string limit = std::to_string(FieldLimit(doc, field));
  if (field == TextField::kCodes) {
    return Windows1252ToUtf8("Un code tient en " + limit + " caract\xE8res au plus.");
  }
  if (IsAnswer(field) && doc.quiz.layout != kLayoutText) {
    return Windows1252ToUtf8("Les cases de r\xE9ponse de cette disposition prennent " + limit +
                             " caract\xE8res au plus : la suite n'a pas \xE9t\xE9 prise.");
  }
  return Windows1252ToUtf8("Ce champ prend " + limit +
                           " caract\xE8res au plus : la suite n'a pas \xE9t\xE9 prise.");
}

EditResult SetFieldText(QuizDocument* doc, TextField field, const std::string& utf8) {
  // The codes are handled first because FieldOf has no single string for them.
  if (field == TextField::kCodes) return SetCodesText(doc, utf8);
  std::string* target = FieldOf(doc, field);
  // A question field with nothing selected is refused with a message rather than ignored.
  if (target == nullptr) return Refuse("Aucune question n'est choisie.");
  std::string converted;
  EditResult result = Convert(field, utf8, &converted);
  if (!result.accepted) return result;
  // Comparing first keeps dirty false when a box sends back the text it already holds.
  if (converted != *target) {
    *target = converted;
    doc->dirty = true;
  }
  return result;
}

KeptText KeepTyped(TextField field, const std::string& utf8, int caret) {
  KeptText kept;
  kept.caret = caret;
  int at = 0;  // the UTF-16 position of the character being read
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t from = pos;
    std::uint32_t cp = 0xFFFD, why = 0;
    const bool decoded = NextUtf8CodePoint(utf8, &pos, &cp);
    // A sequence that does not decode is removed like a refused character, and U+FFFD is named in
    // the message.
    if (!decoded) ++pos;
    // A code point above U+FFFF takes a surrogate pair in an edit control, so its removal moves
    // the caret by 2. E.g. with caret 5, a refused emoji at 0 leaves caret 3.
    const int units = cp >= 0x10000 ? 2 : 1;
    if (decoded && Takes(field, cp, &why)) {
      kept.text.append(utf8, from, pos - from);
    } else {
      // Only the first removal sets the message, so it names the first character that went.
      if (!kept.removed) kept.message = why != 0 || !decoded ? NoByteMessage(why != 0 ? why : 0xFFFD)
                                                             : RefusedMessage(field);
      kept.removed = true;
      // Only removals before the caret move it; `at` counts units of the text as typed, kept or
      // removed.
      if (at < caret) kept.caret -= units;
    }
    at += units;
  }
  // A caret inside a removed surrogate pair can go below 0 (caret 1, two units removed gives -1),
  // so it is clamped.
  if (kept.caret < 0) kept.caret = 0;
  return kept;
}

std::string CodesText(const QuizDocument& doc) {
  std::string text;
  for (std::size_t i = 0; i < doc.quiz.codes.size(); ++i) {
    // Joined with CR LF, as an edit control shows line ends; CodeLines reads it back, taking CR LF
    // or LF.
    if (i > 0) text += "\r\n";
    text += Windows1252ToUtf8(doc.quiz.codes[i]);
  }
  return text;
}

EditResult SetCodesText(QuizDocument* doc, const std::string& utf8) {
  std::vector<std::string> codes;
  EditResult result;
  if (!ParseCodes(utf8, &codes, &result)) return result;
  // A text that parses to the same codes changes nothing, so code_lines and dirty survive a form
  // that only reformats.
  if (codes != doc->quiz.codes) {
    doc->quiz.codes = codes;
    doc->quiz.code_lines.clear();  // lines of a source no longer there
    doc->dirty = true;
  }
  return result;
}

bool HasCodeTooLong(const std::string& utf8) {
  for (const std::string& line : CodeLines(utf8)) {
    std::uint32_t bad = 0;
    // Length is measured after replacing conversion, one byte per character, so even a line
    // SetCodesText would refuse is measured; a line of kMaxTextLength + 1 characters is too long.
    if (Utf8ToWindows1252Replacing(line, &bad).size() > static_cast<std::size_t>(kMaxTextLength)) return true;
  }
  return false;
}

bool SameCodes(const QuizDocument& doc, const std::string& utf8) {
  std::vector<std::string> codes;
  EditResult result;
  // A text that would be refused is never the same as the document's codes.
  return ParseCodes(utf8, &codes, &result) && codes == doc.quiz.codes;
}

std::string FilePath(const QuizDocument& doc, FileField field) {
  const QuizSourceQuestion* q = Selected(doc);
  // With no selection the path is empty, for both fields.
  if (q == nullptr) return std::string();
  return field == FileField::kPicture ? q->picture : q->answer_picture;
}

std::string FilePathShown(const QuizDocument& doc, FileField field) {
  return NameInFolder(FilePath(doc, field), QuizFolder(doc.path));
}

std::string TypedFileName(const std::string& utf8) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t begin = 0, end = utf8.size();
  while (begin < end && blank(utf8[begin])) ++begin;
  while (end > begin && blank(utf8[end - 1])) --end;
  // Quotes are stripped only as a pair enclosing the whole trimmed text, then blanks inside are
  // trimmed again. E.g. ` "C:\a.jpg" ` gives C:\a.jpg, while a lone quote stays.
  if (end - begin >= 2 && utf8[begin] == '"' && utf8[end - 1] == '"') {
    ++begin;
    --end;
    while (begin < end && blank(utf8[begin])) ++begin;
    while (end > begin && blank(utf8[end - 1])) --end;
  }
  return utf8.substr(begin, end - begin);
}

void SetFilePath(QuizDocument* doc, FileField field, const std::string& typed) {
  QuizSourceQuestion* q = Selected(doc);
  if (q == nullptr) return;
  const std::string utf8 = TypedFileName(typed);
  // Absolute means a leading slash or backslash, or a colon in second place. E.g. "img/a.png"
  // becomes QuizFolder(path) + "img/a.png", and "D:x.png" is kept as typed.
  const bool absolute = (!utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\')) ||
                        (utf8.size() >= 2 && utf8[1] == ':');
  // An empty name stays empty and so clears the question's file.
  const std::string path = utf8.empty() || absolute ? utf8 : QuizFolder(doc->path) + utf8;
  std::string& target = field == FileField::kPicture ? q->picture : q->answer_picture;
  if (target != path) {
    target = path;
    doc->dirty = true;
  }
}

void SetLayout(QuizDocument* doc, int layout) {
  if (doc->quiz.layout == static_cast<std::uint32_t>(layout)) return;
  doc->quiz.layout = static_cast<std::uint32_t>(layout);
  // The text layout has one answer per question; the second ones stay in the
  // questions, unsaved, for a switch back.
  if (layout == kLayoutText) doc->quiz.answers_per_question = 1;
  doc->dirty = true;
}

void SetNoteKind(QuizDocument* doc, int note_kind) {
  if (doc->quiz.note_kind == note_kind) return;
  doc->quiz.note_kind = note_kind;
  doc->dirty = true;
}

void SetTwoAnswers(QuizDocument* doc, bool two) {
  // Two answers cannot be set in the text layout: asking for them there sets one.
  const int count = two && doc->quiz.layout != kLayoutText ? 2 : 1;
  if (doc->quiz.answers_per_question == count) return;
  doc->quiz.answers_per_question = count;
  doc->dirty = true;
}

void SetColour(QuizDocument* doc, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  QuizSource& q = doc->quiz;
  if (q.back_red == red && q.back_green == green && q.back_blue == blue) return;
  q.back_red = red;
  q.back_green = green;
  q.back_blue = blue;
  doc->dirty = true;
}

bool AddQuestion(QuizDocument* doc) {
  std::vector<QuizSourceQuestion>& list = doc->quiz.questions;
  // Once the list holds kMaxQuestions, nothing changes and false is returned.
  if (list.size() >= static_cast<std::size_t>(kMaxQuestions)) return false;
  // With no selection the question goes at the end, otherwise right after the selected one. E.g.
  // selected 2 inserts at 3 and selects 3.
  const int at = doc->selected < 0 ? static_cast<int>(list.size()) : doc->selected + 1;
  list.insert(list.begin() + at, QuizSourceQuestion());
  doc->selected = at;
  doc->dirty = true;
  return true;
}

bool DuplicateQuestion(QuizDocument* doc) {
  std::vector<QuizSourceQuestion>& list = doc->quiz.questions;
  const QuizSourceQuestion* q = Selected(*doc);
  if (q == nullptr || list.size() >= static_cast<std::size_t>(kMaxQuestions)) return false;
  // The question is copied before the insert, since inserting can reallocate the vector and leave
  // q dangling.
  const QuizSourceQuestion copy = *q;
  list.insert(list.begin() + doc->selected + 1, copy);
  ++doc->selected;
  doc->dirty = true;
  return true;
}

bool DeleteQuestion(QuizDocument* doc) {
  std::vector<QuizSourceQuestion>& list = doc->quiz.questions;
  if (Selected(*doc) == nullptr) return false;
  list.erase(list.begin() + doc->selected);
  // Erasing the last question selects the one before; erasing the only question leaves selected at
  // -1.
  if (doc->selected >= static_cast<int>(list.size())) doc->selected = static_cast<int>(list.size()) - 1;
  doc->dirty = true;
  return true;
}

bool MoveQuestion(QuizDocument* doc, int delta) {
  std::vector<QuizSourceQuestion>& list = doc->quiz.questions;
  const int to = doc->selected + delta;
  // A move past either end returns false; e.g. selected 0 with delta -1 gives to = -1.
  if (Selected(*doc) == nullptr || to < 0 || to >= static_cast<int>(list.size())) return false;
  std::swap(list[static_cast<std::size_t>(doc->selected)], list[static_cast<std::size_t>(to)]);
  doc->selected = to;
  doc->dirty = true;
  return true;
}

int AddDroppedPictures(QuizDocument* doc, std::vector<std::string> files) {
  // In name order, as Explorer lists a folder: by the file's own name.
  std::stable_sort(files.begin(), files.end(),
                   [](const std::string& a, const std::string& b) { return FileNameOf(a) < FileNameOf(b); });
  int added = 0;
  for (const std::string& file : files) {
    // Each AddQuestion inserts after the one just added and selects it, so the sorted order is
    // kept. The loop stops when the quiz is full.
    if (!AddQuestion(doc)) break;
    // Each dropped path is trimmed and resolved against the quiz's folder like a typed one.
    SetFilePath(doc, FileField::kPicture, file);
    ++added;
  }
  return added;
}

void SelectQuestion(QuizDocument* doc, int index) {
  // Any index outside the list, not only -1, clears the selection.
  doc->selected = index >= 0 && index < static_cast<int>(doc->quiz.questions.size()) ? index : -1;
}

VisibleFields VisibleFieldsOf(const QuizSource& quiz) {
  VisibleFields v{};
  v.question_text = quiz.layout == kLayoutText;
  v.two_answers = quiz.layout != kLayoutText;
  // The second answer is hidden in the text layout even when answers_per_question says 2, since
  // those answers stay stored there.
  v.answer2 = quiz.answers_per_question == 2 && v.two_answers;
  v.note = PackageHoldsNotes(quiz.note_kind);
  v.picture = quiz.layout == kLayoutPictures;
  v.answer_picture = ShowsAnswerPicture(static_cast<int>(quiz.layout), quiz.note_kind);
  v.clip = IsClipLayout(quiz.layout);
  return v;
}

const std::vector<NoteChoice>& NoteChoices() {
  static const std::vector<NoteChoice> choices = {
      {kNoteNone, "Rien : juste ou faux"},
      {kNoteText, "Une note sous la question"},
      {kNoteAnswerPicture, "L'image de r\xE9ponse remplace l'image"},
      {kNoteTextAndPicture, "Une note et l'image de r\xE9ponse"},
      {kNoteAllAtEnd, "Toutes les notes \xE0 la fin, tout juste"},
      {kNoteWordCount, "Le nombre de mots de la r\xE9ponse, en indice"},
  };
  return choices;
}

const std::vector<const char*>& LayoutLabels() {
  static const std::vector<const char*> labels = {"Texte", "Images", "Sons", "Vid\xE9os"};
  return labels;
}

QuestionRow QuestionRowOf(const QuizSource& quiz, int index) {
  QuestionRow row;
  // An index outside the list gives an empty row.
  if (index < 0 || index >= static_cast<int>(quiz.questions.size())) return row;
  const QuizSourceQuestion& q = quiz.questions[static_cast<std::size_t>(index)];
  row.number = std::to_string(index + 1);
  // The text layout shows the question, and the other layouts show the file name of the picture or
  // clip.
  if (quiz.layout == kLayoutText) {
    row.shown = Windows1252ToUtf8(q.question);
  } else {
    row.shown = FileNameOf(q.picture);
  }
  row.answers = Windows1252ToUtf8(q.answer_1);
  // The second answer is appended whenever answers_per_question is 2, whatever the layout.
  if (quiz.answers_per_question == 2) row.answers += " / " + Windows1252ToUtf8(q.answer_2);
  return row;
}

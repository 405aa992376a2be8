/*
 * Opens, saves, checks and exports the quiz document. OpenQuizFile reads the source, gives up on a
 * fatal read problem and keeps the other problems as opening_problems. SaveQuizFile runs every
 * picture and answer picture through one FileCopies, so files outside the quiz's folder are copied
 * in and named relative to it; it then writes the text and points the document at the copies.
 * MakePlayer and MakePage refuse while the checks list an error. The remaining functions build
 * texts for the window: check counts, clip notes, sizes, suggested names and the caption.
 */
#include "atelier/quiz_files.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "tools/file_bytes.h"
#include "tools/pack_player.h"
#include "tools/quiz_check.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const std::string& utf8) {
  std::error_code ec;
  fs::path path = fs::absolute(fs::u8path(utf8), ec);
  // When fs::absolute fails the path is only normalised as given, so it may stay relative.
  return (ec ? fs::u8path(utf8) : path).lexically_normal();
}

// `file` relative to `folder` when it lies in it or below, else empty.
fs::path InsideFolder(const fs::path& file, const fs::path& folder) {
  const fs::path relative = file.lexically_relative(folder);
  // lexically_relative is empty when no relative path exists (another drive) and starts with ".."
  // outside the folder. E.g. against C:/q, C:/q/img/a.png gives img/a.png, but C:/p/a.png gives
  // ../p/a.png and is refused.
  if (relative.empty() || *relative.begin() == "..") return fs::path();
  return relative;
}

// Where the files of one save go: each source file once, under a name free
// in the folder or holding the same bytes already.
class FileCopies {
 public:
  explicit FileCopies(fs::path folder) : folder_(std::move(folder)) {}

  // The name to write in the source for `given` (UTF-8), copying the file
  // into the folder when needed; `given` itself when it cannot be read.
  bool Place(const std::string& given, std::string* written, std::string* error) {
    // An empty name means the question has no file; it stays empty.
    if (given.empty()) {
      written->clear();
      return true;
    }
    const fs::path file = Absolute(given);
    const fs::path inside = InsideFolder(file, folder_);
    // A file already in the folder or below is named relative to it and not copied.
    if (!inside.empty()) {
      *written = inside.generic_u8string();
      return true;
    }
    // Looked up by absolute source path, so a file used by several questions is copied once and
    // every question names the same copy.
    auto done = copies_.find(file.u8string());
    if (done != copies_.end()) {
      *written = done->second;
      return true;
    }
    std::vector<std::uint8_t> bytes;
    // An unreadable file keeps the name it was given, without an error.
    if (!ReadFileBytes(file.u8string(), &bytes)) {
      *written = given;
      return true;
    }
    const fs::path stem = file.stem(), extension = file.extension();
    // Tries stem.ext, then stem-2.ext, stem-3.ext and so on. A taken name whose file holds the
    // same bytes is reused, so saving again writes no second copy.
    for (int n = 1;; ++n) {
      fs::path name = stem;
      if (n > 1) name += fs::u8path("-" + std::to_string(n));
      name += extension;
      std::vector<std::uint8_t> there;
      const fs::path target = folder_ / name;
      std::error_code ec;
      const bool exists = fs::exists(target, ec);
      // A taken name whose file differs or cannot be read is passed over for the next number.
      if (exists && !(ReadFileBytes(target.u8string(), &there) && there == bytes)) continue;
      if (!exists && !WriteFileBytes(target.u8string(), bytes)) {
        *error = target.u8string() + Windows1252ToUtf8(" ne peut pas \xEAtre \xE9" "crit.");
        return false;
      }
      *written = name.generic_u8string();
      copies_[file.u8string()] = *written;
      return true;
    }
  }

 private:
  fs::path folder_;
  // The absolute source path mapped to the name written, for this save only.
  std::map<std::string, std::string> copies_;
};

}  // namespace

bool OpenQuizFile(const std::string& path, QuizDocument* doc, std::vector<Diagnostic>* problems) {
  const std::string absolute = Absolute(path).u8string();
  QuizSource quiz;
  // Only problems this read appends are examined, so entries already in `problems` do not block
  // opening.
  const std::size_t first = problems->size();
  ReadQuizSourceAll(absolute, &quiz, problems);
  for (std::size_t i = first; i < problems->size(); ++i) {
    if (IsFatalReadProblem((*problems)[i].problem)) return false;
  }
  *doc = QuizDocument();
  doc->quiz = quiz;
  doc->path = absolute;
  // A quiz with no questions opens with nothing selected.
  doc->selected = quiz.questions.empty() ? -1 : 0;
  doc->opening_problems.assign(problems->begin() + static_cast<std::ptrdiff_t>(first), problems->end());
  return true;
}

bool SaveQuizFile(QuizDocument* doc, const std::string& path, std::string* error) {
  const fs::path target = Absolute(path);
  const std::string folder = QuizFolder(target.u8string());
  // One FileCopies for the whole save, so a file used twice, as picture or answer picture, is
  // copied once.
  FileCopies copies(target.parent_path());
  // `written` goes to the file with names relative to the target's folder. `kept` becomes the
  // document, with absolute paths to the copies. doc->quiz is not touched until the write
  // succeeds.
  QuizSource written = doc->quiz;
  QuizSource kept = doc->quiz;
  for (std::size_t i = 0; i < written.questions.size(); ++i) {
    QuizSourceQuestion& q = written.questions[i];
    if (!copies.Place(doc->quiz.questions[i].picture, &q.picture, error) ||
        !copies.Place(doc->quiz.questions[i].answer_picture, &q.answer_picture, error)) {
      // Returning here leaves the document as it was, though copies made for earlier questions
      // stay in the folder.
      return false;
    }
    // From now on the document names the copies.
    kept.questions[i].picture = q.picture.empty() || q.picture == doc->quiz.questions[i].picture
                                    ? doc->quiz.questions[i].picture
                                    : Absolute(folder + q.picture).u8string();
    // A changed name (a copy or a relative name) is made absolute again from the target's folder.
    // An unchanged or empty one keeps the document's own value.
    kept.questions[i].answer_picture =
        q.answer_picture.empty() || q.answer_picture == doc->quiz.questions[i].answer_picture
            ? doc->quiz.questions[i].answer_picture
            : Absolute(folder + q.answer_picture).u8string();
  }
  const std::string text = QuizSourceText(written);
  WriteError why;
  // On failure the document keeps its old paths, though the copies already placed stay in the
  // folder.
  if (!ReplaceFileBytes(target.u8string(), std::vector<std::uint8_t>(text.begin(), text.end()), &why)) {
    *error = Windows1252ToUtf8("Le quiz n'a pas pu \xEAtre enregistr\xE9 dans ") + target.u8string() + " : " +
             WriteErrorText(why, true) +
             Windows1252ToUtf8(". Le fichier qui s'y trouvait est rest\xE9 tel quel.");
    return false;
  }
  // Only after a successful write does the document take the copies' paths and the new path. Its
  // opening problems are dropped, since the file now holds just what the document holds.
  kept.folder = folder;
  doc->quiz = kept;
  doc->path = target.u8string();
  doc->dirty = false;
  doc->opening_problems.clear();
  return true;
}

std::vector<Diagnostic> DiagnoseDocument(const QuizDocument& doc) {
  std::vector<Diagnostic> diagnostics = doc.opening_problems;
  // Opening problems come first, then the checks of the quiz as it now stands.
  CheckQuizAll(doc.quiz, true, &diagnostics);
  return diagnostics;
}

std::vector<Diagnostic> ListedChecks(const QuizDocument& doc) {
  std::vector<Diagnostic> checks = DiagnoseDocument(doc);
  // stable_partition puts errors first and keeps the order within each group, so MakePlayer and
  // MakePage report the first error listed.
  std::stable_partition(checks.begin(), checks.end(),
                        [](const Diagnostic& d) { return d.severity == Severity::kError; });
  return checks;
}

std::string ChecksCount(const std::vector<Diagnostic>& checks) {
  const auto errors = std::count_if(checks.begin(), checks.end(),
                                    [](const Diagnostic& d) { return d.severity == Severity::kError; });
  const auto warnings = static_cast<std::ptrdiff_t>(checks.size()) - errors;
  // Plural only above one; a zero count is never printed. E.g. 2 errors and 1 warning give "2
  // erreurs, 1 avertissement".
  const auto counted = [](std::ptrdiff_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n > 1 ? many : one);
  };
  std::string text;
  if (errors > 0) text = counted(errors, "erreur", "erreurs");
  if (warnings > 0) text += (text.empty() ? "" : ", ") + counted(warnings, "avertissement", "avertissements");
  // With nothing to count, the no-problem message is returned instead of an empty text.
  return text.empty() ? Windows1252ToUtf8("aucun probl\xE8me") : text;
}

bool MakePlayer(const QuizDocument& doc, const std::vector<std::uint8_t>& bare,
                std::vector<std::uint8_t>* player, std::string* error) {
  for (const Diagnostic& d : ListedChecks(doc)) {
    if (d.severity == Severity::kError) {
      *error = DiagnosticMessage(d, Language::kFrench);
      return false;
    }
  }
  // An unsaved quiz is passed to the packer as quiz.toml.
  const std::string name = doc.path.empty() ? std::string("quiz.toml") : doc.path;
  return PackPlayer(doc.quiz, name, true, bare, player, error);
}

bool MakePage(const QuizDocument& doc, const std::string& name, std::string* html,
              std::vector<PageClipNote>* clips, std::string* error) {
  for (const Diagnostic& d : ListedChecks(doc)) {
    if (d.severity == Severity::kError) {
      *error = DiagnosticMessage(d, Language::kFrench);
      return false;
    }
  }
  const std::string source = doc.path.empty() ? std::string("quiz.toml") : doc.path;
  PageQuiz page;
  // Reached only when the checks list no error; the clips the page cannot play are handed back for
  // PageClipsText.
  if (!PageQuizOfSource(doc.quiz, source, &page, error) || !MakeWebPage(page, name, html, error)) return false;
  *clips = ClipsOnlyInPlayer(page);
  return true;
}

std::string PageClipsText(const std::vector<PageClipNote>& clips) {
  if (clips.empty()) return std::string();
  // When all clips share a kind it is written once after the list, otherwise after each number.
  bool one_kind = true;
  for (const PageClipNote& clip : clips) one_kind = one_kind && clip.kind == clips.front().kind;
  std::string list;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // The separator before item i is ", ", except " et " before the last; e.g. three clips give
    // "2, 5 et 7".
    if (i > 0) list += i + 1 == clips.size() ? " et " : ", ";
    list += std::to_string(clips[i].question);
    if (!one_kind) list += " (" + clips[i].kind + ")";
  }
  const bool several = clips.size() > 1;
  std::string text = Windows1252ToUtf8(several ? "Les extraits des questions " : "L'extrait de la question ") + list;
  if (one_kind) text += " (" + clips.front().kind + ")";
  text += Windows1252ToUtf8(several ? " ne se lisent pas dans un navigateur : la page dit \xE0 leur place qu'ils se "
                                      "lisent dans le lecteur Windows."
                                    : " ne se lit pas dans un navigateur : la page dit \xE0 sa place qu'il se lit "
                                      "dans le lecteur Windows.");
  return text;
}

std::string FileSizeText(std::size_t bytes) {
  // Below 1 MiB, kilobytes rounded up, so 1 byte shows 1 Ko. From 1 MiB, tenths of a megabyte
  // rounded to nearest with a decimal comma; e.g. 1,572,864 bytes give 15 tenths, "1,5 Mo".
  if (bytes < (1u << 20)) return std::to_string((bytes + 1023) / 1024) + " Ko";
  const std::size_t tenths = (bytes * 10 + (1u << 19)) >> 20;
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " Mo";
}

namespace {

// A name Windows keeps for a file: the characters it refuses left out,
// spaces and dots at the end too, a device name made another.
std::string SafeFileName(const std::string& utf8) {
  std::string name;
  std::size_t characters = 0;
  std::size_t pos = 0;
  // Stops at 60 kept characters; refused characters and collapsed spaces do not count toward the
  // limit.
  while (pos < utf8.size() && characters < 60) {
    std::uint32_t cp = 0;
    const std::size_t from = pos;
    // A sequence that does not decode is left out.
    if (!NextUtf8CodePoint(utf8, &pos, &cp)) {
      ++pos;
      continue;
    }
    // Control characters and the characters Windows refuses in file names.
    const bool refused = cp < 0x20 || cp == 0x7F ||
                         (cp < 0x80 && std::string("\\/:*?\"<>|").find(static_cast<char>(cp)) != std::string::npos);
    if (refused) {
      // A space in its place, one between two words.
      if (!name.empty() && name.back() != ' ') name += ' ';
      continue;
    }
    // Runs of spaces collapse to one.
    if (cp == ' ' && !name.empty() && name.back() == ' ') continue;
    name.append(utf8, from, pos - from);
    ++characters;
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  // Trailing spaces and dots, then leading spaces, are trimmed. E.g. " Quiz: Loire. " gives "Quiz
  // Loire".
  std::size_t lead = 0;
  while (lead < name.size() && name[lead] == ' ') ++lead;
  name.erase(0, lead);
  std::string upper;
  for (char c : name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
                                         "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                         "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // The whole name is compared upper-cased, so "con" becomes "con (quiz)".
  for (const char* device : kDevices) {
    if (upper == device) return name + " (quiz)";
  }
  return name;
}

// The quiz's title as a file name, else its file's name, else "quiz".
std::string SuggestedName(const QuizDocument& doc) {
  // The title first, then the file's stem, then "quiz".
  std::string name = SafeFileName(Windows1252ToUtf8(doc.quiz.title));
  if (name.empty() && !doc.path.empty()) name = SafeFileName(fs::u8path(doc.path).stem().u8string());
  if (name.empty()) name = "quiz";
  return name;
}

}  // namespace

std::string SuggestedPlayerName(const QuizDocument& doc) { return SuggestedName(doc) + ".exe"; }

std::string SuggestedPageName(const QuizDocument& doc) { return SuggestedName(doc) + ".html"; }

std::string DocumentCaption(const QuizDocument& doc, const std::string& program) {
  // A leading * marks unsaved changes.
  std::string caption = doc.dirty ? "*" : "";
  if (!doc.quiz.title.empty()) caption += Windows1252ToUtf8(doc.quiz.title) + " - ";
  if (doc.path.empty()) {
    caption += Windows1252ToUtf8("Nouveau quiz");
  } else {
    const fs::path path = fs::u8path(doc.path);
    const fs::path folder = path.parent_path().filename();
    // The file is shown with its folder, e.g. C:\Quiz\Loire\quiz.toml gives Loire\quiz.toml;
    // make_preferred gives backslashes on Windows.
    caption += (folder.empty() ? path.filename() : folder / path.filename()).make_preferred().u8string();
  }
  return caption + " - " + program;
}

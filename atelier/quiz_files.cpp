#include "atelier/quiz_files.h"

#include <filesystem>
#include <map>

#include "tools/file_bytes.h"
#include "tools/pack_player.h"
#include "tools/quiz_check.h"
#include "tools/quiz_source.h"
#include "tools/text_encoding.h"

namespace fs = std::filesystem;

namespace {

fs::path Absolute(const std::string& utf8) {
  std::error_code ec;
  fs::path path = fs::absolute(fs::u8path(utf8), ec);
  return (ec ? fs::u8path(utf8) : path).lexically_normal();
}

// `file` relative to `folder` when it lies in it or below, else empty.
fs::path InsideFolder(const fs::path& file, const fs::path& folder) {
  const fs::path relative = file.lexically_relative(folder);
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
    if (given.empty()) {
      written->clear();
      return true;
    }
    const fs::path file = Absolute(given);
    const fs::path inside = InsideFolder(file, folder_);
    if (!inside.empty()) {
      *written = inside.generic_u8string();
      return true;
    }
    auto done = copies_.find(file.u8string());
    if (done != copies_.end()) {
      *written = done->second;
      return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFileBytes(file.u8string(), &bytes)) {
      *written = given;
      return true;
    }
    const fs::path stem = file.stem(), extension = file.extension();
    for (int n = 1;; ++n) {
      fs::path name = stem;
      if (n > 1) name += fs::u8path("-" + std::to_string(n));
      name += extension;
      std::vector<std::uint8_t> there;
      const fs::path target = folder_ / name;
      std::error_code ec;
      const bool exists = fs::exists(target, ec);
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
  std::map<std::string, std::string> copies_;
};

}  // namespace

bool OpenQuizFile(const std::string& path, QuizDocument* doc, std::vector<Diagnostic>* problems) {
  const std::string absolute = Absolute(path).u8string();
  QuizSource quiz;
  const std::size_t first = problems->size();
  ReadQuizSourceAll(absolute, &quiz, problems);
  for (std::size_t i = first; i < problems->size(); ++i) {
    const Problem p = (*problems)[i].problem;
    if (p == Problem::kSourceUnreadable || p == Problem::kSyntax || p == Problem::kMisplacedCharacter || p == Problem::kNotUtf8) {
      return false;
    }
  }
  *doc = QuizDocument();
  doc->quiz = quiz;
  doc->path = absolute;
  doc->selected = quiz.questions.empty() ? -1 : 0;
  return true;
}

bool SaveQuizFile(QuizDocument* doc, const std::string& path, std::string* error) {
  const fs::path target = Absolute(path);
  FileCopies copies(target.parent_path());
  QuizSource written = doc->quiz;
  QuizSource kept = doc->quiz;
  for (std::size_t i = 0; i < written.questions.size(); ++i) {
    QuizSourceQuestion& q = written.questions[i];
    if (!copies.Place(doc->quiz.questions[i].picture, &q.picture, error) ||
        !copies.Place(doc->quiz.questions[i].answer_picture, &q.answer_picture, error)) {
      return false;
    }
    // From now on the document names the copies.
    const std::string folder = QuizFolder(target.u8string());
    kept.questions[i].picture = q.picture.empty() || q.picture == doc->quiz.questions[i].picture
                                    ? doc->quiz.questions[i].picture
                                    : Absolute(folder + q.picture).u8string();
    kept.questions[i].answer_picture =
        q.answer_picture.empty() || q.answer_picture == doc->quiz.questions[i].answer_picture
            ? doc->quiz.questions[i].answer_picture
            : Absolute(folder + q.answer_picture).u8string();
  }
  const std::string text = QuizSourceText(written);
  if (!WriteFileBytes(target.u8string(), std::vector<std::uint8_t>(text.begin(), text.end()))) {
    *error = target.u8string() + Windows1252ToUtf8(" ne peut pas \xEAtre \xE9" "crit.");
    return false;
  }
  doc->quiz = kept;
  doc->path = target.u8string();
  doc->dirty = false;
  return true;
}

std::vector<Diagnostic> DiagnoseDocument(const QuizDocument& doc) {
  std::vector<Diagnostic> diagnostics;
  CheckQuizAll(doc.quiz, true, &diagnostics);
  return diagnostics;
}

bool MakePlayer(const QuizDocument& doc, const std::vector<std::uint8_t>& bare,
                std::vector<std::uint8_t>* player, std::string* error) {
  const std::vector<Diagnostic> diagnostics = DiagnoseDocument(doc);
  for (const Diagnostic& d : diagnostics) {
    if (d.severity == Severity::kError) {
      *error = DiagnosticMessage(d, Language::kFrench);
      return false;
    }
  }
  const std::string name = doc.path.empty() ? std::string("quiz.toml") : doc.path;
  return PackPlayer(doc.quiz, name, true, bare, player, error);
}

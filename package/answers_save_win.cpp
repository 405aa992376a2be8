// Saving the answers file: the text of every answer box of the page, one
// CR LF line per box, into the file named after the program in the current
// folder (package/answers_file.h has the name rule and the content).
//
// The old file holds the player's last good answers, so it is never opened
// for writing: the new content goes into a file of its own beside it, which
// takes the old file's place only once it is completely written. When any
// step fails, the new file is removed, the old one stays as it was, and the
// player is told.
#include "package/answers_win.h"

#include <cstdio>
#include <string>
#include <vector>

#include "package/answers_file.h"
#include "resources/page_ids.h"
#include "utils/scoped_win.h"
#include "utils/win_util.h"

namespace {

constexpr char kCaption[] = "Velbo";

// Tells the player, or leaves the message in `failure` for the caller.
void TellSaveFailed(const char* file_name, std::string* failure) {
  char text[2 * MAX_PATH];
  std::snprintf(text, sizeof text,
                "Impossible d'enregistrer les r\xE9ponses : le fichier %s n'a pas pu \xEAtre \xE9"
                "crit.",
                file_name);
  if (failure != nullptr) {
    *failure = text;
    return;
  }
  MessageBoxA(nullptr, text, kCaption, MB_OK | MB_ICONWARNING);
}

// The content of the file: the text of boxes 1 to apq x question_count, a
// missing box reading as an empty line.
std::string ReadBoxes(const QuizModel* model) {
  int count = model->answers_per_question * model->question_count;
  if (count < 0) count = 0;
  std::vector<std::vector<char>> storage(count, std::vector<char>(kAnswerLineSize));
  std::vector<const char*> texts(count);
  for (int b = 1; b <= count; ++b) {
    char* text = storage[b - 1].data();
    ReadControlText(model->page_window, AnswerBoxId(b), text, kAnswerLineSize);
    texts[b - 1] = text;
  }
  return AnswersFileContent(texts.data(), texts.size());
}

// A read-only answers file is the player's to keep: it is never replaced
// (Windows refuses to move a file over it anyway; Wine would not).
bool IsReadOnlyFile(const char* name) {
  DWORD attributes = GetFileAttributesA(name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Writes `content` into a new file `name`, through to the disk.
bool WriteNewFile(const char* name, const std::string& content) {
  ScopedHandle file(CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    DWORD written = 0;
    DWORD chunk = static_cast<DWORD>(content.size() - done);
    ok = WriteFile(file.Get(), content.data() + done, chunk, &written, nullptr) != 0 &&
         written > 0;
    done += written;
  }
  ok = ok && FlushFileBuffers(file.Get()) != 0;
  ok = file.Close() && ok;
  if (!ok) DeleteFileA(name);
  return ok;
}

}  // namespace

bool SaveAnswers(QuizModel* model, std::string* failure) {
  if (model == nullptr) return false;
  char module_path[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, module_path, MAX_PATH);
  char name[MAX_PATH] = {};
  char temp_name[MAX_PATH] = {};
  if (!AnswersFileName(module_path, name, sizeof name) ||
      !AnswersTempFileName(name, temp_name, sizeof temp_name)) {
    TellSaveFailed(name, failure);
    return false;
  }

  std::string content = ReadBoxes(model);
  if (IsReadOnlyFile(name) || !WriteNewFile(temp_name, content)) {
    TellSaveFailed(name, failure);
    return false;
  }
  if (!MoveFileExA(temp_name, name, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileA(temp_name);
    TellSaveFailed(name, failure);
    return false;
  }
  return true;
}

// The Atelier's file commands, over the common dialogs and the platform-free
// files of quiz_files.h.
#include "atelier/atelier_commands.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cwchar>
#include <vector>

#include "atelier/atelier_dialogs.h"
#include "atelier/atelier_form.h"
#include "atelier/atelier_photos.h"
#include "atelier/atelier_state.h"
#include "atelier/quiz_files.h"
#include "atelier/win_text.h"
#include "tools/embedded_player.h"
#include "tools/file_bytes.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"
#include "tools/unpack_folder.h"

namespace {

std::string QuizName() {
  const std::string& path = g_atelier.doc.path;
  return Windows1252ToUtf8("\xAB ") + (path.empty() ? Windows1252ToUtf8("Nouveau quiz") : FileNameOf(path)) +
         Windows1252ToUtf8(" \xBB");
}

std::wstring FileNameOf(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

bool EndsWith(const std::wstring& text, const wchar_t* end) {
  const std::wstring tail(end);
  if (text.size() < tail.size()) return false;
  return CompareStringOrdinal(text.c_str() + text.size() - tail.size(), static_cast<int>(tail.size()),
                              tail.c_str(), static_cast<int>(tail.size()), TRUE) == CSTR_EQUAL;
}

// A quiz opened: what reading it found stays in the checks list until it
// is saved, and the message line points there.
void Opened(const QuizDocument& doc, const std::vector<Diagnostic>& problems) {
  g_atelier.doc = doc;
  NewDocumentShown();
  if (problems.empty()) return;
  ShowFormMessage(Windows1252ToUtf8("Le fichier contient ce que l'Atelier ne peut pas reprendre tel quel : "
                                    "voir la liste V\xE9rifications (elle le montre jusqu'\xE0 "
                                    "l'enregistrement)."));
}

void OpenSource(const std::string& path) {
  QuizDocument doc;
  std::vector<Diagnostic> problems;
  if (!OpenQuizFile(path, &doc, &problems)) {
    const std::string why = problems.empty() ? std::string() : DiagnosticMessage(problems.back(), Language::kFrench);
    AtelierMessage(path + Windows1252ToUtf8(" ne peut pas \xEAtre ouvert : ") + why, MB_OK | MB_ICONERROR);
    return;
  }
  Opened(doc, problems);
}

// The user's Documents folder, without a separator at the end; "" when
// the system names none.
std::wstring DocumentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return std::wstring();
  }
  return folder;
}

bool IsEmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(find, &entry));
  FindClose(find);
  return empty;
}

// A new folder for the quiz of `player` under Documents, named after the
// player ("Capitales", else "Capitales (2)"...), made empty; "" when none
// can be made.
std::wstring NewFolderFor(const std::wstring& player) {
  const std::wstring documents = DocumentsFolder();
  if (documents.empty()) return std::wstring();
  const std::size_t slash = player.find_last_of(L"\\/");
  std::wstring stem = player.substr(slash == std::wstring::npos ? 0 : slash + 1);
  const std::size_t dot = stem.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) stem.resize(dot);
  if (stem.empty()) stem = L"quiz";
  for (int n = 1; n < 100; ++n) {
    const std::wstring folder = documents + L"\\" + stem + (n > 1 ? L" (" + std::to_wstring(n) + L")" : L"");
    if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    if (GetLastError() == ERROR_ALREADY_EXISTS && IsEmptyFolder(folder)) return folder;
  }
  return std::wstring();
}

// A player: its quiz goes into a folder the user picks, as quiz.toml with its
// pictures or clips beside it, then opens from there. The dialog offers a
// new folder named after the player in Documents, never the player's own
// folder (often the Downloads or a USB stick); the folder is picked with the
// save dialog, which every Windows draws the same way and where another new
// folder can be made, the name being quiz.toml.
void OpenPlayer(const std::wstring& player) {
  const std::wstring offered = NewFolderFor(player);
  const std::wstring chosen =
      AskFile(true, "Enregistrer le quiz de ce lecteur (quiz.toml et ses fichiers) dans le dossier",
              Filter({"Quiz (quiz.toml)", "*.toml"}), L"toml",
              offered.empty() ? std::wstring(L"quiz.toml") : offered + L"\\quiz.toml", false);
  const std::wstring folder = chosen.substr(0, chosen.find_last_of(L"\\/"));
  // The offered folder goes again when the quiz went elsewhere.
  if (!offered.empty() &&
      (chosen.empty() || CompareStringOrdinal(folder.c_str(), -1, offered.c_str(), -1, TRUE) != CSTR_EQUAL) &&
      IsEmptyFolder(offered)) {
    RemoveDirectoryW(offered.c_str());
  }
  if (chosen.empty()) return;
  UnpackedQuiz unpacked;
  std::vector<std::string> taken;
  std::string error;
  if (!UnpackPlayerToFolder(Utf8(player), Utf8(folder), false, &unpacked, &taken, &error)) {
    if (taken.empty()) {
      AtelierMessage(Windows1252ToUtf8("Ce fichier ne contient pas de quiz que l'Atelier sait lire.\n\n") + error,
                     MB_OK | MB_ICONERROR);
      return;
    }
    const std::string question = Windows1252ToUtf8("Le dossier contient d\xE9j\xE0 ") + taken.front() +
                                 Windows1252ToUtf8(". Remplacer les fichiers du quiz ?");
    if (AtelierMessage(question, MB_YESNO | MB_ICONWARNING) != IDYES) return;
    if (!UnpackPlayerToFolder(Utf8(player), Utf8(folder), true, &unpacked, &taken, &error)) {
      AtelierMessage(error, MB_OK | MB_ICONERROR);
      return;
    }
  }
  OpenSource(Utf8(folder) + "\\quiz.toml");
}

// The first error the checks list, or "" when they list none.
std::string FirstError() {
  RefreshDiagnostics();
  for (const Diagnostic& d : g_atelier.diagnostics) {
    if (d.severity == Severity::kError) {
      return (d.question > 0 ? "Question " + std::to_string(d.question) + " : " : std::string()) +
             DiagnosticMessage(d, Language::kFrench);
    }
  }
  return std::string();
}

// True when the checks list no error; else tells the user, who wanted to
// make `what` ("le lecteur", "la page web"), and gives false.
bool NoErrorListed(const char* what) {
  const std::string error = FirstError();
  if (error.empty()) return true;
  AtelierMessage(Windows1252ToUtf8("Le quiz a encore des erreurs (voir la liste V\xE9rifications) ; "
                                   "corrigez-les avant de cr\xE9" "er ") +
                     Windows1252ToUtf8(what) + ".\n\n" + error,
                 MB_OK | MB_ICONWARNING);
  return false;
}

// Says what was made (`made`, UTF-8: "Le lecteur « X » a été créé") and
// in which folder, then `more` ("" for nothing), and offers to open the
// folder with `path` selected.
void OfferToOpenFolder(const std::wstring& path, const std::string& made, const std::string& more) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = path.substr(0, slash);
  const std::string question = made + Windows1252ToUtf8(" dans le dossier ") + Utf8(folder) + "." +
                               (more.empty() ? "" : "\n\n" + more) + Windows1252ToUtf8("\n\nOuvrir ce dossier ?");
  if (AtelierMessage(question, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
    const std::wstring select = L"/select,\"" + path + L"\"";
    ShellExecuteW(g_atelier.main, L"open", L"explorer.exe", select.c_str(), nullptr, SW_SHOWNORMAL);
  }
}

// The player of the quiz, or false after telling the user why not.
bool BuildPlayer(std::vector<std::uint8_t>* player) {
  if (!NoErrorListed("le lecteur")) return false;
  std::vector<std::uint8_t> bare;
  std::string why;
  if (!ReadEmbeddedPlayer(&bare) || !MakePlayer(g_atelier.doc, bare, player, &why)) {
    AtelierMessage(Windows1252ToUtf8("Le lecteur n'a pas pu \xEAtre cr\xE9\xE9.\n\n") + why, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

// Removes a folder and all it holds, without asking.
void RemoveFolder(const std::wstring& folder) {
  std::wstring from = folder;
  from.push_back(L'\0');  // a list of names, ended by a second NUL
  SHFILEOPSTRUCTW remove{};
  remove.wFunc = FO_DELETE;
  remove.pFrom = from.c_str();
  remove.fFlags = FOF_NO_UI;
  SHFileOperationW(&remove);
}

}  // namespace

bool ConfirmDiscardChanges() {
  if (!g_atelier.doc.dirty) return true;
  const std::string question = Windows1252ToUtf8("Le quiz ") + QuizName() +
                               Windows1252ToUtf8(" a \xE9t\xE9 modifi\xE9. Enregistrer les modifications ?");
  switch (AtelierMessage(question, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
      return CommandSave();
    case IDNO:
      return true;
    default:
      return false;
  }
}

void CommandNew() {
  if (!ConfirmDiscardChanges()) return;
  g_atelier.doc = NewQuizDocument();
  NewDocumentShown();
}

void CommandOpen() {
  if (!ConfirmDiscardChanges()) return;
  const std::wstring path =
      AskFile(false, "Ouvrir un quiz",
              Filter({"Quiz et lecteurs (*.toml, *.exe)", "*.toml;*.exe", "Quiz (*.toml)", "*.toml",
                      "Lecteurs (*.exe)", "*.exe"}),
              nullptr, std::wstring());
  if (!path.empty()) OpenPath(path);
}

void OpenPath(const std::wstring& path) {
  if (EndsWith(path, L".exe")) {
    OpenPlayer(path);
  } else {
    OpenSource(Utf8(path));
  }
}

bool CommandSave() {
  if (g_atelier.doc.path.empty()) return CommandSaveAs();
  std::string error;
  const QuizSource before = g_atelier.doc.quiz;
  if (!SaveQuizFile(&g_atelier.doc, g_atelier.doc.path, &error)) {
    AtelierMessage(error, MB_OK | MB_ICONERROR);
    return false;
  }
  FollowSavedCopies(before);
  FillForm();
  ShowFormMessage(Windows1252ToUtf8("Quiz enregistr\xE9 : ") + g_atelier.doc.path);
  return true;
}

bool CommandSaveAs() {
  const std::wstring path = AskFile(true, "Enregistrer le quiz sous", Filter({"Quiz (*.toml)", "*.toml"}), L"toml",
                                    L"quiz.toml");
  if (path.empty()) return false;
  std::string error;
  const QuizSource before = g_atelier.doc.quiz;
  if (!SaveQuizFile(&g_atelier.doc, Utf8(path), &error)) {
    AtelierMessage(error, MB_OK | MB_ICONERROR);
    return false;
  }
  FollowSavedCopies(before);
  FillForm();
  ShowFormMessage(Windows1252ToUtf8("Quiz enregistr\xE9 : ") + g_atelier.doc.path);
  return true;
}

void CommandTry() {
  std::vector<std::uint8_t> player;
  if (!BuildPlayer(&player)) return;
  // A folder of its own in the temporary folder: the player and the
  // answers file it writes beside itself stay out of the quiz's folder.
  wchar_t temp[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH, temp) == 0) return;
  static int trials = 0;
  std::wstring folder;
  for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
    const std::wstring candidate = std::wstring(temp) + L"velbo-essai-" + std::to_wstring(GetCurrentProcessId()) +
                                   L"-" + std::to_wstring(++trials);
    if (CreateDirectoryW(candidate.c_str(), nullptr)) folder = candidate;
  }
  const std::wstring exe = folder + L"\\" + Wide(SuggestedPlayerName(g_atelier.doc));
  if (folder.empty() || !WriteFileBytes(Utf8(exe), player)) {
    AtelierMessage(Windows1252ToUtf8("Le dossier temporaire n'a pas pu recevoir le lecteur d'essai."), MB_OK | MB_ICONERROR);
    return;
  }
  g_atelier.trial_folders.push_back(folder);
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                      &started)) {
    AtelierMessage(Windows1252ToUtf8("Le lecteur d'essai n'a pas pu d\xE9marrer."), MB_OK | MB_ICONERROR);
    return;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

void CommandMakePlayer() {
  std::vector<std::uint8_t> player;
  if (!BuildPlayer(&player)) return;
  // Offered beside the quiz once it has a folder.
  const std::wstring path = AskFile(true, "Cr\xE9" "er le lecteur", Filter({"Lecteurs (*.exe)", "*.exe"}), L"exe",
                                    Wide(QuizFolder(g_atelier.doc.path) + SuggestedPlayerName(g_atelier.doc)));
  if (path.empty()) return;
  WriteError why;
  if (!WriteFileBytes(Utf8(path), player, &why)) {
    AtelierMessage(Utf8(path) + Windows1252ToUtf8(" ne peut pas \xEAtre \xE9" "crit : ") + WriteErrorText(why, true) + ".",
                   MB_OK | MB_ICONERROR);
    return;
  }
  ShowFormMessage(Windows1252ToUtf8("Lecteur cr\xE9\xE9 : ") + Utf8(path));
  OfferToOpenFolder(path,
                    Windows1252ToUtf8("Le lecteur \xAB ") + Utf8(FileNameOf(path)) +
                        Windows1252ToUtf8(" \xBB a \xE9t\xE9 cr\xE9\xE9"),
                    std::string());
}

void CommandMakePage() {
  if (!NoErrorListed("la page web")) return;
  const std::wstring path =
      AskFile(true, "Cr\xE9" "er la page web", Filter({"Pages web (*.html)", "*.html"}), L"html",
              Wide(QuizFolder(g_atelier.doc.path) + SuggestedPageName(g_atelier.doc)));
  if (path.empty()) return;
  // The answers file the page saves takes the page's name.
  std::wstring name = FileNameOf(path);
  for (const wchar_t* extension : {L".html", L".htm"}) {
    const std::size_t length = std::wcslen(extension);
    if (name.size() > length && EndsWith(name, extension)) {
      name.resize(name.size() - length);
      break;
    }
  }
  std::string html, why;
  std::vector<PageClipNote> clips;
  if (!MakePage(g_atelier.doc, Utf8(name), &html, &clips, &why)) {
    AtelierMessage(Windows1252ToUtf8("La page web n'a pas pu \xEAtre cr\xE9\xE9" "e.\n\n") + why, MB_OK | MB_ICONERROR);
    return;
  }
  WriteError error;
  if (!WriteFileBytes(Utf8(path), std::vector<std::uint8_t>(html.begin(), html.end()), &error)) {
    AtelierMessage(Utf8(path) + Windows1252ToUtf8(" ne peut pas \xEAtre \xE9" "crit : ") + WriteErrorText(error, true) + ".",
                   MB_OK | MB_ICONERROR);
    return;
  }
  ShowFormMessage(Windows1252ToUtf8("Page web cr\xE9\xE9" "e : ") + Utf8(path));
  std::string more = PageClipsText(clips);
  if (html.size() > kWebPageMailLimit) {
    more += (more.empty() ? "" : "\n\n") +
            Windows1252ToUtf8("Elle d\xE9passe 20 Mo : trop lourde pour la plupart des courriels. Donnez-la sur une "
                              "cl\xE9 USB ou par l'espace de l'\xE9" "cole, ou prenez des images plus l\xE9g\xE8res.");
  }
  OfferToOpenFolder(path,
                    Windows1252ToUtf8("La page \xAB ") + Utf8(FileNameOf(path)) + Windows1252ToUtf8(" \xBB (") +
                        FileSizeText(html.size()) + Windows1252ToUtf8(") a \xE9t\xE9 cr\xE9\xE9" "e"),
                    more);
}

void RemoveTrialFolders() {
  for (const std::wstring& folder : g_atelier.trial_folders) RemoveFolder(folder);
  g_atelier.trial_folders.clear();
}

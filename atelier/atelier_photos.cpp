// The offer of a photo's copy made ready for the player, and the copies
// kept in step with the quiz's colour and its saves.
#include "atelier/atelier_photos.h"

#include <windows.h>

#include <algorithm>

#include "atelier/atelier_dialogs.h"
#include "atelier/atelier_ids.h"
#include "atelier/atelier_state.h"
#include "atelier/photo_offer.h"
#include "atelier/win_text.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

// Where copies go: beside the quiz once it is saved, before that in a
// folder of the Atelier's own in the temporary folder (the save copies
// them beside the quiz). "" when no folder could be made.
std::string CopiesFolder() {
  // A saved quiz gets its copies in its own folder; only an unsaved quiz uses a temporary folder,
  // made once and then reused from photos_folder.
  if (!g_atelier.doc.path.empty()) return QuizFolder(g_atelier.doc.path);
  if (g_atelier.photos_folder.empty()) {
    wchar_t temp[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH, temp) == 0) return std::string();
    // Tries names like velbo-photos-4120-1, then -2, and so on, up to 100 attempts;
    // CreateDirectoryW fails on a name already taken, so the next number is tried.
    for (int attempt = 1; attempt <= 100 && g_atelier.photos_folder.empty(); ++attempt) {
      const std::wstring candidate = std::wstring(temp) + L"velbo-photos-" +
                                     std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
      if (CreateDirectoryW(candidate.c_str(), nullptr)) g_atelier.photos_folder = candidate;
    }
    if (g_atelier.photos_folder.empty()) return std::string();
    // Recorded with the trial folders so that this folder is removed on the way out as well.
    g_atelier.trial_folders.push_back(g_atelier.photos_folder);
  }
  // The trailing backslash lets callers append a file name directly.
  return Utf8(g_atelier.photos_folder) + "\\";
}

// Matches exact UTF-8 paths by a linear search over every picture offered so far.
bool Offered(const std::string& path) {
  return std::find(g_atelier.offered.begin(), g_atelier.offered.end(), path) != g_atelier.offered.end();
}

// Any field other than the answer picture maps to the question's picture box; the result is the
// control selected when the step is undone.
int ControlOf(FileField field) { return field == FileField::kAnswerPicture ? IDC_ANSWER_PICTURE : IDC_PICTURE; }

// Makes and uses the copies, as one step to undo; says what was done.
PhotoOfferResult UseCopies(const std::vector<NeedyPicture>& pictures) {
  PhotoOfferResult result;
  const std::string folder = CopiesFolder();
  if (folder.empty()) {
    AtelierMessage(Windows1252ToUtf8("Le dossier temporaire n'a pas pu recevoir les copies."), MB_OK | MB_ICONERROR);
    return result;
  }
  // The snapshot is taken before any copy, so a single undo takes back every copy made in this
  // call.
  const QuizDocument before = g_atelier.doc;
  int made = 0;
  std::string last, errors;
  // A failed copy does not stop the others; its error joins the rest, one per line, all shown in a
  // single box.
  for (const NeedyPicture& picture : pictures) {
    std::string error;
    if (UsePreparedCopy(&g_atelier.doc, picture, folder, &g_atelier.prepared, &error)) {
      ++made;
      last = CopyName(g_atelier.prepared.back().copy);
    } else {
      errors += (errors.empty() ? "" : "\n") + error;
    }
  }
  // History is touched only when at least one copy was used; EndTyping closes any typing step
  // first so the copies are not merged into it.
  if (made > 0) {
    // The copies are one step to undo, back to the document as it was.
    EndTyping(&g_atelier.history);
    BeforeChange(&g_atelier.history, before,
                 HistoryPlace{before.selected, pictures.size() == 1 ? ControlOf(pictures[0].field) : IDC_QUESTIONS},
                 false, GetTickCount());
  }
  if (!errors.empty()) AtelierMessage(errors, MB_OK | MB_ICONERROR);
  result.changed = made > 0;
  if (made == 1) {
    result.message = Windows1252ToUtf8("Copie utilis\xE9" "e : ") + last +
                     Windows1252ToUtf8(". Ctrl+Z revient \xE0 la photo d'origine.");
  } else if (made > 1) {
    result.message = std::to_string(made) +
                     Windows1252ToUtf8(" copies utilis\xE9" "es. Ctrl+Z revient aux photos d'origine.");
  }
  return result;
}

}  // namespace

PhotoOfferResult OfferPhotoCopy(FileField field, bool asked) {
  const int selected = g_atelier.doc.selected;
  std::vector<NeedyPicture> needy;
  for (const NeedyPicture& picture : PicturesNeedingCopies(g_atelier.doc, selected, 1)) {
    if (picture.field == field) needy.push_back(picture);
  }
  if (needy.empty()) {
    PhotoOfferResult result;
    if (asked) result.message = Windows1252ToUtf8("Le lecteur montre cette image telle quelle : pas besoin de copie.");
    return result;
  }
  // An unasked offer is made only once per path; an asked one is always made again.
  if (!asked && Offered(needy[0].path)) return PhotoOfferResult();
  // Recorded before the box is shown, so a refusal also stops later unasked offers.
  g_atelier.offered.push_back(needy[0].path);
  const std::string question = OfferText(needy[0], g_atelier.doc.path.empty());
  if (AtelierMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return PhotoOfferResult();
  return UseCopies(needy);
}

PhotoOfferResult OfferPhotoCopies(int first, int count) {
  // Pictures already offered are dropped; every remaining one is recorded, and one Yes copies them
  // all.
  std::vector<NeedyPicture> needy = PicturesNeedingCopies(g_atelier.doc, first, count);
  needy.erase(std::remove_if(needy.begin(), needy.end(), [](const NeedyPicture& p) { return Offered(p.path); }),
              needy.end());
  if (needy.empty()) return PhotoOfferResult();
  for (const NeedyPicture& picture : needy) g_atelier.offered.push_back(picture.path);
  const std::string question = OfferManyText(needy, g_atelier.doc.path.empty());
  if (AtelierMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return PhotoOfferResult();
  return UseCopies(needy);
}

std::string FollowQuizColour() {
  // Of all failed copies, only the first is named in the message.
  const std::vector<std::string> failed = RedoFlattenedCopies(g_atelier.doc.quiz, &g_atelier.prepared);
  if (failed.empty()) return std::string();
  return Windows1252ToUtf8("La copie de ") + failed.front() +
         Windows1252ToUtf8(" garde l'ancienne couleur : la photo d'origine ne peut plus \xEAtre lue.");
}

void FollowSavedCopies(const QuizSource& before) {
  FollowSavedPaths(before, g_atelier.doc.quiz, &g_atelier.prepared);
}

// Clearing the offered list lets the next quiz's pictures be offered again, even ones refused
// before.
void ForgetPhotoCopies() {
  g_atelier.prepared.clear();
  g_atelier.offered.clear();
}

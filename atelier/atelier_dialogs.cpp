/*
 * Wraps the message box and the Open and Save As dialogs so each one is owned by the Atelier's
 * main window. Text arrives as UTF-8 or Windows-1252 and is widened before each call. Filter
 * builds the pattern list that AskFile passes to the dialog, and the picture and clip pickers are
 * AskFile calls with fixed titles and patterns.
 */
#include "atelier/atelier_dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "atelier/atelier_state.h"
#include "atelier/win_text.h"

int AtelierMessage(const std::string& text, UINT flags) {
  return MessageBoxW(g_atelier.main, Wide(text).c_str(), Cp1252(kAtelierCaption).c_str(), flags);
}

// Each label and pattern ends with a NUL, the list with a second one.
std::wstring Filter(std::initializer_list<const char*> parts) {
  // Embedded NULs stay in the wstring, and c_str adds the final one: {"Quiz (*.toml)", "*.toml"}
  // gives "Quiz (*.toml)\0*.toml\0\0".
  std::wstring filter;
  for (const char* part : parts) {
    filter += Cp1252(part);
    filter += L'\0';
  }
  return filter;
}

std::wstring AskFile(bool save, const char* title, const std::wstring& filter, const wchar_t* extension,
                     const std::wstring& suggested, bool ask_overwrite) {
  std::vector<wchar_t> name(32768, L'\0');
  // copy writes no terminator, so the zero-filled buffer supplies it, and a suggestion longer than
  // 32767 characters is cut.
  suggested.copy(name.data(), std::min(suggested.size(), name.size() - 1));
  const std::wstring caption = Cp1252(title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = g_atelier.main;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.lpstrDefExt = extension;
  // With OFN_NOCHANGEDIR, choosing a file leaves the process's current directory unchanged.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (save ? (ask_overwrite ? OFN_OVERWRITEPROMPT : 0) | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  // Cancelling or a dialog failure gives "", which callers read as cancelled.
  return chosen ? std::wstring(name.data()) : std::wstring();
}

std::wstring AskPictureFile(bool answer_picture) {
  // A PNG answer picture is taken too: the Atelier offers its JPEG copy.
  return AskFile(false, answer_picture ? "Choisir l'image de r\xE9ponse" : "Choisir l'image",
                 Filter({"Images (JPEG, GIF, BMP, PNG)", "*.jpg;*.jpeg;*.gif;*.bmp;*.png", "Tous les fichiers", "*.*"}),
                 nullptr, std::wstring());
}

std::wstring AskClipFile() {
  return AskFile(false, "Choisir l'extrait",
                 Filter({"Sons et vid\xE9os (WAV, MP3, AVI, WMV, MPEG)", "*.wav;*.mp3;*.avi;*.wmv;*.mpg;*.mpeg",
                         "Tous les fichiers", "*.*"}),
                 nullptr, std::wstring());
}

#ifndef VELBO_ATELIER_ATELIER_DIALOGS_H
#define VELBO_ATELIER_ATELIER_DIALOGS_H

// The common dialogs and message boxes of the Atelier, over its main window.

#include <windows.h>

#include <initializer_list>
#include <string>

// Shows a message box with the Atelier's caption; `text` is UTF-8.
int AtelierMessage(const std::string& text, UINT flags);

// The filter of a file dialog from label and pattern pairs (Windows-1252).
std::wstring Filter(std::initializer_list<const char*> parts);

// A file dialog's answer, "" when cancelled: Open, or Save As with
// `save` (asking before replacing a file when `ask_overwrite`). `title` is
// Windows-1252; `extension` is added to a name typed without one.
std::wstring AskFile(bool save, const char* title, const std::wstring& filter, const wchar_t* extension,
                     const std::wstring& suggested, bool ask_overwrite = true);

// A picture (the caption says whether for the answer) or a clip file; ""
// when cancelled.
std::wstring AskPictureFile(bool answer_picture);
std::wstring AskClipFile();

#endif

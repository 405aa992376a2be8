#ifndef VELBO_UTILS_WIN_UTIL_H
#define VELBO_UTILS_WIN_UTIL_H

// Small helpers that every Win32 file of the player needs: the bytes of a
// resource of the program, child controls, fonts and control texts.

#include <windows.h>

#include <cstdint>

// The bytes of a resource, which live as long as the module.
struct ResourceBytes {
  const std::uint8_t* data = nullptr;
  DWORD size = 0;
  bool found = false;  // the resource exists (its bytes may still be unreadable)
};

// Resource `id` (an integer id) of `type` in `module`: found, loaded,
// locked and measured. `data` is null when the resource does not exist or
// cannot be loaded, and `found` tells these two apart; an empty resource has
// its data and a size of 0.
ResourceBytes FindResourceBytes(HMODULE module, int id, LPCSTR type);

// A child control of `parent` with id `id`, created in this program's module
// with no extended style; `style` is used as it is (WS_CHILD and the rest).
HWND CreateChildControl(HWND parent, const char* class_name, const char* text, DWORD style, int x,
                        int y, int width, int height, int id);

// Sets `font` on `control` (WM_SETFONT), asking it to redraw or not.
void SetControlFont(HWND control, HGDIOBJ font, bool redraw);

// What a font differs in from a zeroed LOGFONT: everything else stays 0, so
// the system picks the face and the sizes it was not told.
struct FontSpec {
  LONG height = 0;
  LONG weight = 0;
  bool italic = false;
  bool underline = false;
  const char* face = nullptr;  // none: the system's default face
};
HFONT CreateFontFromSpec(const FontSpec& spec);

// The text of control `id` of `dialog` into `text` (`size` bytes, at least
// 1), cut to fit; a control that does not exist reads as "".
void ReadControlText(HWND dialog, int id, char* text, int size);

// The id of a child control (its GWLP_ID).
int ControlId(HWND control);

// Asks a question in a message box whose two buttons read "Oui" and "Non",
// whatever the language of the system; true for "Oui". `icon` is one of the
// MB_ICON... styles; the default button is "Non".
bool AskOuiNon(HWND owner, const char* text, const char* caption, UINT icon);

#endif

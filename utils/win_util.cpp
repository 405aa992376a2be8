/*
 * Small wrappers over Win32 calls: reading a resource's bytes, making child controls and fonts,
 * reading a control's text and id, and a yes/no message box with French buttons. AskOuiNon sets a
 * CBT hook on this thread for as long as its box is up, and the hook procedure renames the buttons
 * when the box activates.
 */
#include "utils/win_util.h"

ResourceBytes FindResourceBytes(HMODULE module, int id, LPCSTR type) {
  ResourceBytes bytes;
  if (id <= 0 || id > 0xFFFF) return bytes;  // not an integer resource id
  HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(id), type);
  if (info == nullptr) return bytes;
  // Set before loading, so a caller can tell a missing resource (found false) from one present
  // that could not be loaded or locked (found true, no data).
  bytes.found = true;
  HGLOBAL loaded = LoadResource(module, info);
  if (loaded == nullptr) return bytes;
  bytes.data = static_cast<const std::uint8_t*>(LockResource(loaded));
  bytes.size = bytes.data != nullptr ? SizeofResource(module, info) : 0;
  return bytes;
}

HWND CreateChildControl(HWND parent, const char* class_name, const char* text, DWORD style, int x,
                        int y, int width, int height, int id) {
  // For a child window the menu argument carries its control id.
  return CreateWindowExA(0, class_name, text, style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

void SetControlFont(HWND control, HGDIOBJ font, bool redraw) {
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

HFONT CreateFontFromSpec(const FontSpec& spec) {
  LOGFONTA font = {};
  font.lfHeight = spec.height;
  font.lfWeight = spec.weight;
  font.lfItalic = spec.italic ? TRUE : FALSE;
  font.lfUnderline = spec.underline ? TRUE : FALSE;
  // lstrcpynA cuts the face name to LF_FACESIZE - 1 characters plus its terminator; a null face
  // leaves the name empty.
  if (spec.face != nullptr) lstrcpynA(font.lfFaceName, spec.face, LF_FACESIZE);
  return CreateFontIndirectA(&font);
}

void ReadControlText(HWND dialog, int id, char* text, int size) {
  // The text starts empty so that it reads as "" even when the call writes nothing.
  text[0] = '\0';
  GetDlgItemTextA(dialog, id, text, size);
}

int ControlId(HWND control) { return static_cast<int>(GetWindowLongPtrA(control, GWLP_ID)); }

namespace {

// The buttons of the next message box this thread shows get French names.
HHOOK g_oui_non_hook = nullptr;

LRESULT CALLBACK NameOuiNon(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wparam);
    SetDlgItemTextA(box, IDYES, "&Oui");
    SetDlgItemTextA(box, IDNO, "&Non");
  }
  return CallNextHookEx(g_oui_non_hook, code, wparam, lparam);
}

}  // namespace

bool AskOuiNon(HWND owner, const char* text, const char* caption, UINT icon) {
  // The hook watches only this thread, and the global lets NameOuiNon pass the call along; if the
  // hook cannot be set the box keeps its usual button names.
  g_oui_non_hook = SetWindowsHookExA(WH_CBT, NameOuiNon, nullptr, GetCurrentThreadId());
  // MB_DEFBUTTON2 makes Non the default, so pressing Enter answers no.
  const int answer = MessageBoxA(owner, text, caption, MB_YESNO | MB_DEFBUTTON2 | icon);
  // Removed once the box has closed, so later boxes keep their own button names.
  if (g_oui_non_hook != nullptr) UnhookWindowsHookEx(g_oui_non_hook);
  g_oui_non_hook = nullptr;
  return answer == IDYES;
}

// Helpers of the shell's windows: centring, the credit label, the link style.
#include "shell/window_helpers.h"

#include "resources/resource_ids.h"
#include "utils/win_util.h"

POINT CentredPosition(const RECT& reference, const RECT& window) {
  POINT p;
  // Example: a reference with left 100 and width 800, and a window 200 wide, give 100 + (800 -
  // 200) / 2 = 400.
  p.x = reference.left + ((reference.right - reference.left) - (window.right - window.left)) / 2;
  p.y = reference.top + ((reference.bottom - reference.top) - (window.bottom - window.top)) / 2;
  return p;
}

void CentreWindow(HWND window, HWND reference) {
  RECT outer, own;
  GetWindowRect(reference, &outer);
  GetWindowRect(window, &own);
  POINT p = CentredPosition(outer, own);
  // GetWindowRect gives screen coordinates, and the zero width and height are ignored under
  // SWP_NOSIZE.
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

HWND CreateStaticLabel(HWND parent, const char* text, int x, int y, int width, int height, int id) {
  HWND label = CreateChildControl(parent, "Static", text, WS_CHILD | WS_VISIBLE, x, y, width,
                                  height, id);
  SetControlFont(label, GetStockObject(DEFAULT_GUI_FONT), true);
  return label;
}

HFONT ApplyLinkStyle(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  FontSpec spec;
  spec.weight = FW_NORMAL;
  spec.underline = true;
  // The height is negated: a control 20 high gives 60 / -4 = -15, and one 21 high gives 63 / -4 =
  // -15 too, because the division truncates.
  spec.height = client.bottom * 3 / -4;
  HFONT font = CreateFontFromSpec(spec);
  SetControlFont(control, font, false);
  // The cursor is set on the window class, so it holds for every window of that class in the
  // process, not just this control.
  SetClassLongPtrA(control, GCLP_HCURSOR,
                   reinterpret_cast<LONG_PTR>(
                       LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_CURSOR))));
  return font;
}

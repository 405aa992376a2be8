// The main window: keeps the header panel and the question page sized to its
// client area, shows the credit line in its bottom-right corner, forwards the
// wheel to the page and saves the answers when the player closes it.
#include "shell/main_window.h"

#include <cstring>

#include "package/answers_save.h"
#include "package/quiz_model.h"
#include "page/page_scroll.h"
#include "resources/resource_ids.h"
#include "shell/shell_state.h"

POINT CentredPosition(const RECT& reference, const RECT& window) {
  POINT p;
  p.x = reference.left + ((reference.right - reference.left) - (window.right - window.left)) / 2;
  p.y = reference.top + ((reference.bottom - reference.top) - (window.bottom - window.top)) / 2;
  return p;
}

void CentreWindow(HWND window, HWND reference) {
  RECT outer, own;
  GetWindowRect(reference, &outer);
  GetWindowRect(window, &own);
  POINT p = CentredPosition(outer, own);
  SetWindowPos(window, nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

HWND CreateStaticLabel(HWND parent, const char* text, int x, int y, int width, int height, int id) {
  HWND label = CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
  SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return label;
}

void ApplyLinkStyle(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  LOGFONTA font;
  std::memset(&font, 0, sizeof font);
  font.lfWeight = FW_NORMAL;
  font.lfUnderline = TRUE;
  font.lfHeight = client.bottom * 3 / -4;
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(CreateFontIndirectA(&font)), FALSE);
  SetClassLongPtrA(control, GCLP_HCURSOR,
                   reinterpret_cast<LONG_PTR>(
                       LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_CURSOR))));
}

namespace {

void OnCreate(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  CreateStaticLabel(window, g_model->credit_text, 720, client.bottom - 16, 140, 15, kCreditLineId);
  SendMessageA(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconA(nullptr, MAKEINTRESOURCEA(32514) /* IDI_QUESTION */)));
}

void OnSize(HWND window, WPARAM type, LPARAM size) {
  if (type == SIZE_MINIMIZED) return;
  int w = LOWORD(size);
  int h = HIWORD(size);
  SetWindowPos(g_question_page, nullptr, 5, 50, w - 11, h - 68, SWP_NOZORDER);
  SetWindowPos(g_header_panel, nullptr, 5, 2, w - 11, 49, SWP_NOZORDER);
  SetWindowPos(GetDlgItem(window, kCreditLineId), nullptr, w - 145, h - 16, 150, 15,
               SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void OnDestroy() {
  DestroyWindow(g_question_page);
  PostQuitMessage(0);
}

LRESULT OnCtlColorStatic(HDC dc, HWND control) {
  if (GetWindowLongPtrA(control, GWLP_ID) != kCreditLineId) return 0;
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(g_credit_brush);
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_SIZE:
      OnSize(window, wparam, lparam);
      return 0;
    case WM_CLOSE:
      SaveAnswers(g_model);
      OnDestroy();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_MOUSEWHEEL:
      WheelToScroll(g_question_page, wparam);
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

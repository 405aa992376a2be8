// The main window: keeps the header panel and the question page sized to its
// client area, shows the credit line in its bottom-right corner, forwards the
// wheel to the page and saves the answers when the player closes it.
#include "shell/main_window.h"

#include <string>

#include "grading/answer_box.h"
#include "package/answers_win.h"
#include "package/quiz_model.h"
#include "page/page_scroll.h"
#include "resources/resource_ids.h"
#include "shell/header_panel.h"
#include "shell/shell_state.h"
#include "shell/window_helpers.h"
#include "utils/win_util.h"

namespace {

void OnCreate(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  CreateStaticLabel(window, g_model->credit_text, 720, client.bottom - 16, 140, 15, kCreditLineId);
  SendMessageA(window, WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconA(nullptr, MAKEINTRESOURCEA(32514) /* IDI_QUESTION */)));
}

void OnSize(HWND window, UINT state, int w, int h) {
  if (state == SIZE_MINIMIZED) return;
  SetWindowPos(g_question_page, nullptr, 5, 50, w - 11, h - 68, SWP_NOZORDER);
  SetWindowPos(g_header_panel, nullptr, 5, 2, w - 11, 49, SWP_NOZORDER);
  HWND credit = GetDlgItem(window, kCreditLineId);
  SetWindowPos(credit, nullptr, w - 145, h - 16, 150, 15, SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  InvalidateRect(credit, nullptr, TRUE);
}

// The page goes, and with it the last clip's file; the loop ends.
void OnDestroy() {
  DestroyWindow(g_question_page);
  PostQuitMessage(0);
}

// The player closes the window: the answers are saved first. When they
// cannot be, the player chooses between closing anyway and keeping the
// window, every answer in place. The main window itself stays until the
// shutdown after the loop.
void OnClose(HWND window) {
  std::string failure;
  if (!SaveAnswers(g_model, &failure)) {
    const std::string question =
        failure + "\n\nFermer quand m\xEAme ? Les r\xE9ponses tap\xE9" "es depuis le dernier "
                  "enregistrement seront perdues.";
    if (!AskOuiNon(window, question.c_str(), kMessageCaption, MB_ICONWARNING)) return;
  }
  OnDestroy();
}

// Windows asks whether the session may end (log-off, shutdown): it may.
BOOL OnQueryEndSession() { return TRUE; }

// The session ends: the process goes without WM_CLOSE, so the answers are
// saved here. Nobody is there to answer a question: the save is tried, and
// the session goes on ending either way.
void OnEndSession(bool ending) {
  if (!ending) return;
  std::string failure;
  SaveAnswers(g_model, &failure);
}

LRESULT OnCtlColorStatic(HDC dc, HWND control) {
  if (ControlId(control) != kCreditLineId) return 0;
  SetBkMode(dc, TRANSPARENT);
  return reinterpret_cast<LRESULT>(g_credit_brush);
}

void OnMouseWheel(WPARAM wparam) { WheelToScroll(g_question_page, wparam); }

// The page counted the score again: the header shows it.
void OnScore(int score) { ShowScore(g_header_panel, g_model, score); }

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_SIZE:
      OnSize(window, static_cast<UINT>(wparam), LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_CLOSE:
      OnClose(window);
      return 0;
    case WM_QUERYENDSESSION:
      return OnQueryEndSession();
    case WM_ENDSESSION:
      OnEndSession(wparam != FALSE);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_MOUSEWHEEL:
      OnMouseWheel(wparam);
      return 0;
    case kScoreMessage:
      OnScore(static_cast<int>(wparam));
      return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

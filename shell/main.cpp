// Process entry: builds the quiz model, opens the main window with its two
// panels, runs the one message loop and tears everything down in order.
#include <windows.h>

#include <new>

#include "media/media_support.h"
#include "package/quiz_model.h"
#include "page/question_page.h"
#include "resources/resource_ids.h"
#include "shell/header_panel.h"
#include "shell/main_window.h"
#include "shell/window_helpers.h"
#include "shell/shell_state.h"

// Handles of the main window and its two panels, set by OpenWindows and read by the message loop
// and ShutDown.
HWND g_main_window = nullptr;
HWND g_header_panel = nullptr;
HWND g_question_page = nullptr;
// Made in WinMain and deleted in ShutDown.
HBRUSH g_credit_brush = nullptr;

namespace {

bool RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  // The window receives double-click messages.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512) /* IDI_APPLICATION */);
  wc.hIconSm = wc.hIcon;
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
  // A system colour index plus one stands in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1);
  wc.lpszClassName = kMainWindowClass;
  return RegisterClassExA(&wc) != 0;
}

void OpenWindows(HINSTANCE instance) {
  // The caption comes from the model, so LoadQuizPackage must run before the windows open.
  g_main_window = CreateWindowExA(0, kMainWindowClass, g_model->title, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight,
                                  nullptr, nullptr, instance, nullptr);
  CentreWindow(g_main_window, GetDesktopWindow());

  g_header_panel = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_HEADER_PANEL), g_main_window,
                                      HeaderPanelProc, 0);
  ShowWindow(g_header_panel, SW_SHOWNORMAL);
  // The model keeps both panel handles for the code that updates them.
  g_model->header_window = g_header_panel;

  // The page builds every question control while it is created.
  g_question_page = CreateDialogParamA(instance, MAKEINTRESOURCEA(IDD_QUESTION_PAGE),
                                       g_main_window, QuestionPageProc, 0);
  g_model->page_window = g_question_page;

  // The first showing sizes both panels.
  ShowWindow(g_main_window, SW_SHOWNORMAL);
  ShowWindow(g_question_page, SW_SHOWNORMAL);
  SendMessageA(g_question_page, WM_VSCROLL, SB_TOP, 0);
}

int RunMessageLoop() {
  MSG msg;
  // GetMessageA returns 0 on WM_QUIT and -1 on error; the test ends the loop on either.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // The page gets keyboard navigation among its controls, and a message it handles is not
    // dispatched again.
    if (IsDialogMessageA(g_question_page, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // After WM_QUIT this is the code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

// The windows go first, then media support and the brush; the model is released last and its
// pointer nulled.
void ShutDown() {
  EndDialog(g_question_page, 0);
  DestroyWindow(g_header_panel);
  StopMediaSupport(g_main_window);
  DeleteObject(g_credit_brush);
  g_credit_brush = nullptr;
  if (g_model != nullptr) {
    ReleaseQuizModel(g_model);
    delete g_model;
    g_model = nullptr;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  if (!RegisterMainClass(instance)) {
    MessageBoxA(nullptr, "Erreur dans la cr\xE9" "ation de la fen\xEAtre principale", kMessageCaption,
                MB_ICONINFORMATION);
    return 0;
  }
  g_credit_brush = CreateSolidBrush(RGB(212, 208, 200));

  // With nothrow a failed allocation gives null rather than an exception.
  g_model = new (std::nothrow) QuizModel;
  if (g_model == nullptr) {
    MessageBoxA(nullptr, "Impossible d'allouer la memoire", "information", MB_OK);
    return 0;
  }
  // Construction, package loading and media support come before OpenWindows, because creating the
  // windows reads the model.
  ConstructQuizModel(g_model);
  LoadQuizPackage(g_model);
  StartMediaSupport(g_model);

  OpenWindows(instance);
  int exit_code = RunMessageLoop();
  ShutDown();
  return exit_code;
}

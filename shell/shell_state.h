#ifndef VELBO_SHELL_SHELL_STATE_H
#define VELBO_SHELL_SHELL_STATE_H

#include <windows.h>

// Process-wide windows and objects of the shell; one GUI thread touches them.
extern HWND g_main_window;
extern HWND g_header_panel;
extern HWND g_question_page;
extern HBRUSH g_credit_brush;  // behind the credit line

constexpr char kMainWindowClass[] = "Velbo";
constexpr char kMessageCaption[] = "Velbo";
constexpr int kMainWindowWidth = 544;
constexpr int kMainWindowHeight = 375;
constexpr int kCreditLineId = 8000;

#endif

/*
 * Declares the main window's procedure; its handlers stay local to main_window.cpp.
 */
#ifndef VELBO_SHELL_MAIN_WINDOW_H
#define VELBO_SHELL_MAIN_WINDOW_H

#include <windows.h>

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

#endif

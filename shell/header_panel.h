#ifndef VELBO_SHELL_HEADER_PANEL_H
#define VELBO_SHELL_HEADER_PANEL_H

#include <windows.h>

// Dialog procedure of the header panel (template 1002).
INT_PTR CALLBACK HeaderPanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam);

#endif

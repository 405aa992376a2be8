#ifndef VELBO_ATELIER_ATELIER_WINDOW_H
#define VELBO_ATELIER_ATELIER_WINDOW_H

// The Atelier's main window: the menu, the view that shows the form (and
// scrolls it when the window is too small for it) and the checks below it.

#include <windows.h>

// Registers the classes of the main window and of the view.
bool RegisterAtelierClasses(HINSTANCE instance);

// Makes the main window, with its form filled from a new quiz, inside the
// work area, and shows it; null on failure.
HWND CreateAtelierWindow(HINSTANCE instance, int show);

// `control` took the focus (Tab, a mnemonic, a check's field): when it is a
// control of the form out of the view, the form scrolls to show it.
void ScrollIntoView(HWND control);

#endif

#ifndef VELBO_SHELL_WINDOW_HELPERS_H
#define VELBO_SHELL_WINDOW_HELPERS_H

#include <windows.h>

// Moves `window` so that its rectangle is centred on `reference`'s, keeping
// its size and z-order.
void CentreWindow(HWND window, HWND reference);

// Where a window of size w x h lands when centred on `reference` (signed
// division, truncating toward zero; negative on a small reference).
POINT CentredPosition(const RECT& reference, const RECT& window);

// A visible "Static" child with `text`, in the stock GUI font.
HWND CreateStaticLabel(HWND parent, const char* text, int x, int y, int width, int height, int id);

// Underlines a control's text in a font three quarters of its height, and
// gives its window class the link cursor. Returns the font, which the caller
// deletes once the control is gone.
HFONT ApplyLinkStyle(HWND control);

#endif

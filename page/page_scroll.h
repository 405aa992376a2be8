#ifndef VELBO_PAGE_PAGE_SCROLL_H
#define VELBO_PAGE_PAGE_SCROLL_H

#include <windows.h>

// Scroll requests of the page beyond the standard scroll-bar codes.
constexpr int kScrollDown50 = 500;
constexpr int kScrollUp50 = 501;
constexpr int kScrollToTarget = 502;

// Turns one wheel notch (the high word of a WM_MOUSEWHEEL wParam) into a
// posted 50-pixel scroll request to the page; anything but exactly one notch
// does nothing.
void WheelToScroll(HWND page, WPARAM wparam);

// Sizes the page's scroll bars from the model's content size.
void SetupPageScroll(HWND page);

// Hides the solved questions while the header's "Cacher" box is ticked, and
// shows them again when it is cleared.
struct QuizModel;
void RelayoutSolved(QuizModel* model);

#endif

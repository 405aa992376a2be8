#include "page/page_scroll.h"

void WheelToScroll(HWND page, WPARAM wparam) {
  switch (HIWORD(wparam)) {
    case 120:     // one notch away from the player
      PostMessageA(page, WM_VSCROLL, kScrollUp50, 0);
      break;
    case 0xFF88:  // one notch towards the player
      PostMessageA(page, WM_VSCROLL, kScrollDown50, 0);
      break;
  }
}

// The page's scrolling and the hiding of solved questions come with their own
// change; until then the page keeps the scroll bars of its template and every
// question stays in place.
void SetupPageScroll(HWND) {}

void RelayoutSolved(QuizModel*) {}

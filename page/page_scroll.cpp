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

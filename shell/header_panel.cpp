// The header panel above the question page. Its title, score, code and
// buttons are made with the playable page; for now it is an empty strip.
#include "shell/header_panel.h"

INT_PTR CALLBACK HeaderPanelProc(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
  }
  return FALSE;
}

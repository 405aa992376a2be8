// The scrolling page of questions. The question controls come with the
// playable page; for now it is an empty, bordered panel with its scroll bars.
#include "page/question_page.h"

INT_PTR CALLBACK QuestionPageProc(HWND, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
  }
  return FALSE;
}

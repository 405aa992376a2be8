// (being written)
#include "grading/answer_box.h"

WNDPROC g_standard_edit_proc = nullptr;
int g_scroll_target = 0;

void CheckAnswerBox(HWND, int) {}
void UpdateScore(HWND) {}
void TryAnswerEverywhere(HWND) {}
LRESULT CALLBACK AnswerBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcA(g_standard_edit_proc, box, message, wparam, lparam);
}

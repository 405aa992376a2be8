#ifndef VELBO_GRADING_ANSWER_BOX_H
#define VELBO_GRADING_ANSWER_BOX_H

#include <windows.h>

// What happens around an answer box of the question page: its keys, the
// check of one box, the score and code in the header.

// The window procedure every answer box had before AnswerBoxProc replaced
// it; the page stores it when it installs AnswerBoxProc.
extern WNDPROC g_standard_edit_proc;

// Vertical page position that a WM_VSCROLL with code 502 scrolls to.
extern int g_scroll_target;

// Grades answer box `box_id` of `page` and applies the verdict.
void CheckAnswerBox(HWND page, int box_id);

// Recounts the score from the verdict fields and writes score and code into
// the header panel.
void UpdateScore(HWND page);

// F1: tries the text of `box` in every box whose verdict is not "BRAVO".
void TryAnswerEverywhere(HWND box);

LRESULT CALLBACK AnswerBoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);

#endif

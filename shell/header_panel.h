#ifndef VELBO_SHELL_HEADER_PANEL_H
#define VELBO_SHELL_HEADER_PANEL_H

#include <windows.h>

struct QuizModel;

// Dialog procedure of the header panel (template 1002).
INT_PTR CALLBACK HeaderPanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam);

// Shows `score` (" %d / %d" of the model's question count) and its reward
// code (six spaces at 0).
void ShowScore(HWND panel, const QuizModel* model, int score);

#endif

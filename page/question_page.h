#ifndef VELBO_PAGE_QUESTION_PAGE_H
#define VELBO_PAGE_QUESTION_PAGE_H

#include <windows.h>

// Dialog procedure of the question page (template 1001).
INT_PTR CALLBACK QuestionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

#endif

#ifndef VELBO_PAGE_QUESTION_PAGE_H
#define VELBO_PAGE_QUESTION_PAGE_H

#include <windows.h>

// Dialog procedure of the question page (template 1001): builds every
// question's controls when created, paints the page and its statics, routes
// the media buttons and lets go of its brush and the last clip file when it
// closes.
INT_PTR CALLBACK QuestionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam);

#endif

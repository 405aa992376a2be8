#ifndef VELBO_ATELIER_ATELIER_FORM_H
#define VELBO_ATELIER_ATELIER_FORM_H

// The form of the Atelier's window: the quiz's settings, the question list,
// the selected question, the answer trial and the checks. It shows the
// document and hands every change typed or clicked to it.

#include <windows.h>

#include <string>

// Creates the form inside `main` (the dialog template IDD_ATELIER) and fills
// it from the document; null on failure.
HWND CreateAtelierForm(HWND main);

// Shows the whole document again: after New, Open, or a list edit.
void FillForm();

// Checks the quiz again now and lists what is found.
void RefreshDiagnostics();

// The window's caption: the quiz's title and file, a star when it is changed.
void UpdateCaption();

// Shows `utf8` on the message line at the bottom of the form.
void ShowFormMessage(const std::string& utf8);

// Question list commands (menu, buttons, keys).
void CommandQuestionList(int command);

#endif

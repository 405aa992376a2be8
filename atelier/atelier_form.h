#ifndef VELBO_ATELIER_ATELIER_FORM_H
#define VELBO_ATELIER_ATELIER_FORM_H

// The form of the Atelier's window: the quiz's settings, the question list,
// the selected question, the answer trial, and below them the checks and the
// message line. It shows the document and hands every change typed or
// clicked to it.

#include <windows.h>

#include <string>

#include "atelier/form_layout.h"

// Creates the form's two dialogs, the quiz's (IDD_ATELIER) inside `view`
// and the checks' (IDD_ATELIER_CHECKS) inside `main`, keeps their templates'
// sizes and boxes, and fills them from the document; false on failure.
bool CreateAtelierForm(HWND view, HWND main);

// Puts the controls of `dialog` (the form or the checks) where the table
// of form_fields.h says for a dialog grown by `grown` over its template.
void LayOutDialog(HWND dialog, Size grown);

// Shows the whole document again: after a list edit, a save, an undo.
void FillForm();
// Shows a document that replaced the last one (Nouveau, Ouvrir): its
// history starts anew.
void NewDocumentShown();

// Checks the quiz again now and lists what is found.
void RefreshDiagnostics();

// The window's caption: the quiz's title and file, a star when it is changed.
void UpdateCaption();

// Shows `utf8` on the message line at the bottom of the window.
void ShowFormMessage(const std::string& utf8);

// Question list commands (menu, buttons, keys).
void CommandQuestionList(int command);

// Édition > Annuler (`undo`) and Rétablir: the quiz as it was, the question
// and the field of the change selected.
void CommandUndoRedo(bool undo);

// Enter in the checks: whether the focus is there, and going to the
// selected check's question and field.
bool FocusInChecks();
void CommandGoToCheck();

#endif

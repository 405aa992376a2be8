#ifndef VELBO_ATELIER_ATELIER_STATE_H
#define VELBO_ATELIER_ATELIER_STATE_H

// What the Atelier's window code shares: the document being edited and the
// windows and GDI objects that show it. One Atelier runs per process.

#include <windows.h>

#include <string>
#include <vector>

#include "atelier/form_layout.h"
#include "atelier/photo_offer.h"
#include "atelier/quiz_document.h"
#include "atelier/quiz_history.h"
#include "tools/quiz_diagnostic.h"
#include "utils/scoped_win.h"

struct AtelierState {
  QuizDocument doc;
  HWND main = nullptr;        // the top-level window, with the menu
  HWND view = nullptr;        // the part of it that shows the form, scrolling it when it does not fit
  HWND form = nullptr;        // the dialog of the quiz and its questions, in the view
  HWND checks = nullptr;      // the dialog of the checks and the message line, below the view
  HACCEL accelerators = nullptr;
  bool filling = false;       // the form is being filled from the document
  ScopedGdiObject<HBRUSH> swatch_brush;   // the quiz's colour
  ScopedGdiObject<HBRUSH> verdict_brush;  // the tried answer's verdict, none for "?"
  ScopedBitmap preview;                   // what the preview shows
  FileField previewed = FileField::kPicture;
  std::vector<Diagnostic> diagnostics;
  std::vector<std::wstring> trial_folders;  // made by Essayer, removed on the way out
  QuizHistory history;                      // undo and redo
  std::vector<PreparedCopy> prepared;       // the photos' copies made for this quiz
  std::vector<std::string> offered;         // pictures whose copy was offered unasked (UTF-8)
  std::wstring photos_folder;               // copies of a quiz not yet saved, removed on the way out
  // The two dialogs' sizes and each control's box as their templates lay
  // them out (in pixels), and what they have grown by.
  Size form_template;
  Size checks_template;
  std::vector<std::pair<int, Box>> template_boxes;
  Size form_grown;
  Size checks_grown;
};

extern AtelierState g_atelier;

// The caption of the Atelier's window and of its message boxes.
constexpr char kAtelierCaption[] = "Velbo Atelier";
constexpr wchar_t kAtelierClass[] = L"VelboAtelier";

#endif

#ifndef VELBO_ATELIER_ATELIER_STATE_H
#define VELBO_ATELIER_ATELIER_STATE_H

// What the Atelier's window code shares: the document being edited and the
// windows and GDI objects that show it. One Atelier runs per process.

#include <windows.h>

#include <string>
#include <vector>

#include "atelier/quiz_document.h"
#include "tools/quiz_diagnostic.h"
#include "utils/scoped_win.h"

struct AtelierState {
  QuizDocument doc;
  HWND main = nullptr;        // the top-level window, with the menu
  HWND form = nullptr;        // the dialog filling it
  HACCEL accelerators = nullptr;
  bool filling = false;       // the form is being filled from the document
  ScopedGdiObject<HBRUSH> swatch_brush;   // the quiz's colour
  ScopedGdiObject<HBRUSH> verdict_brush;  // the tried answer's verdict, none for "?"
  ScopedBitmap preview;                   // what the preview shows
  FileField previewed = FileField::kPicture;
  std::vector<Diagnostic> diagnostics;
  std::vector<std::wstring> trial_folders;  // made by Essayer, removed on the way out
};

extern AtelierState g_atelier;

// The caption of the Atelier's window and of its message boxes.
constexpr char kAtelierCaption[] = "Velbo Atelier";
constexpr wchar_t kAtelierClass[] = L"VelboAtelier";

#endif

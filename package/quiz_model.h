#ifndef VELBO_PACKAGE_QUIZ_MODEL_H
#define VELBO_PACKAGE_QUIZ_MODEL_H

#include <windows.h>

#include "package/quiz_content.h"

// The colours behind the verdict fields: green for "BRAVO", red for "FAUX",
// orange for "Anagramme", amber for the other near misses.
constexpr COLORREF kRightColour = RGB(0, 255, 0);
constexpr COLORREF kWrongColour = RGB(255, 0, 0);
constexpr COLORREF kAnagramColour = RGB(255, 100, 0);
constexpr COLORREF kNearColour = RGB(255, 203, 38);

// The one record of the running quiz: its content (quiz_content.h) plus the
// fonts and brushes the panels share and the handles of the two panels. The
// model owns the fonts and brushes; the window handles are borrowed.
struct QuizModel : QuizContent {
  HFONT text_font;       // question texts and answer boxes; made by the question page
  HFONT score_font;      // score of the header panel
  HFONT title_font;      // title line of the header panel
  HWND page_window;      // the question page dialog
  HWND header_window;    // the header panel dialog
  HBRUSH back_brush;     // page background
  HBRUSH wrong_brush;    // behind "FAUX"
  HBRUSH anagram_brush;  // behind "Anagramme"
  HBRUSH near_brush;     // behind the other near misses
  HBRUSH question_brush; // behind the question texts of the text layout
};

// The process's only model, set by the shell at start-up.
extern QuizModel* g_model;

// Sets the content to its initial values and creates the two header fonts
// and the five brushes.
void ConstructQuizModel(QuizModel* model);

// Replaces back_brush by a solid brush of back_red, back_green, back_blue.
void UpdateBackBrush(QuizModel* model);

// Deletes the fonts and brushes and frees the question list.
void ReleaseQuizModel(QuizModel* model);

// Fills the model from the program's own resources and built-in record,
// telling the player about a package that cannot be read.
void LoadQuizPackage(QuizModel* model);

#endif

#ifndef VELBO_PACKAGE_QUIZ_MODEL_H
#define VELBO_PACKAGE_QUIZ_MODEL_H

#include <windows.h>

#include "package/quiz_colours.h"
#include "package/quiz_content.h"

constexpr COLORREF ColourOf(QuizRgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// The colours behind the verdict fields (quiz_colours.h).
constexpr COLORREF kRightColour = ColourOf(kRightRgb);
constexpr COLORREF kWrongColour = ColourOf(kWrongRgb);
constexpr COLORREF kAnagramColour = ColourOf(kAnagramRgb);
constexpr COLORREF kNearColour = ColourOf(kNearRgb);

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

/*
 * Owns the fonts and brushes of the one QuizModel. ConstructQuizModel sets the content, then
 * creates the objects. UpdateBackBrush replaces the page brush after a package sets a new colour.
 * ReleaseQuizModel deletes every object and frees the questions. text_font stays null here until
 * the question page creates it.
 */
#include "package/quiz_model.h"

#include "utils/win_util.h"

QuizModel* g_model = nullptr;

namespace {

HFONT MakeFont(LONG height, LONG weight, bool italic, const char* face) {
  FontSpec spec;
  spec.height = height;
  spec.weight = weight;
  spec.italic = italic;
  spec.face = face;
  return CreateFontFromSpec(spec);
}

void DeleteHandle(HGDIOBJ object) {
  if (object != nullptr) DeleteObject(object);
}

}  // namespace

void ConstructQuizModel(QuizModel* model) {
  InitQuizContent(model);
  model->text_font = nullptr;
  model->page_window = nullptr;
  model->header_window = nullptr;
  model->score_font = MakeFont(25, FW_NORMAL, false, "Arial");
  model->title_font = MakeFont(-15, FW_BOLD, true, nullptr);
  // Uses the default colour that InitQuizContent has just set, so InitQuizContent must run first.
  model->back_brush = CreateSolidBrush(RGB(model->back_red, model->back_green, model->back_blue));
  model->wrong_brush = CreateSolidBrush(kWrongColour);
  model->anagram_brush = CreateSolidBrush(kAnagramColour);
  model->near_brush = CreateSolidBrush(kNearColour);
  model->question_brush = CreateSolidBrush(ColourOf(kQuestionTextRgb));
}

void UpdateBackBrush(QuizModel* model) {
  // The new brush is made before the old one is deleted, so back_brush never refers to a deleted
  // brush.
  HBRUSH brush = CreateSolidBrush(RGB(model->back_red, model->back_green, model->back_blue));
  DeleteHandle(model->back_brush);
  model->back_brush = brush;
}

void ReleaseQuizModel(QuizModel* model) {
  HGDIOBJ objects[] = {model->back_brush, model->wrong_brush, model->anagram_brush,
                       model->near_brush, model->question_brush, model->title_font,
                       model->text_font, model->score_font};
  for (HGDIOBJ object : objects) DeleteHandle(object);
  // Nulling the handles lets a second call delete nothing, because DeleteHandle skips null.
  model->back_brush = model->wrong_brush = model->anagram_brush = nullptr;
  model->near_brush = model->question_brush = nullptr;
  model->title_font = model->text_font = model->score_font = nullptr;
  FreeQuestions(model);
}

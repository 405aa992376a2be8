#ifndef VELBO_PAGE_PAGE_BUILD_H
#define VELBO_PAGE_PAGE_BUILD_H

#include <windows.h>

#include "package/quiz_model.h"

// Creates every control of every question on `page` from the model: numbers,
// question texts, pictures or media hosts, answer boxes filled from the
// answers file of the last run and graded once, verdict fields, notes and
// hints, media buttons. Creates the model's text_font and records the content
// size and the row heights in the model, then sizes the scroll bars. When a
// media question gets no player, building stops at that question.
void BuildQuestionPage(HWND page, QuizModel* model);

#endif

#ifndef VELBO_PACKAGE_ANSWERS_SAVE_H
#define VELBO_PACKAGE_ANSWERS_SAVE_H

#include "package/quiz_model.h"

// Writes the text of every answer box of the page to the answers file.
void SaveAnswers(QuizModel* model);

#endif

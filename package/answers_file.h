#ifndef VELBO_PACKAGE_ANSWERS_FILE_H
#define VELBO_PACKAGE_ANSWERS_FILE_H

#include "package/quiz_model.h"

// Writes the text of every answer box to the answers file.
void SaveAnswers(QuizModel* model);

#endif

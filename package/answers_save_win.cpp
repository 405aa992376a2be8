// The answers file. The page has no answer boxes yet, so there is nothing to
// save; the file is written once the boxes exist.
#include "package/answers_save.h"

void SaveAnswers(QuizModel*) {}

#ifndef VELBO_PACKAGE_ANSWERS_WIN_H
#define VELBO_PACKAGE_ANSWERS_WIN_H

// The answers file of the running player, on its windows: saved from the
// answer boxes of the question page (answers_save_win.cpp), read back into
// lines for the boxes when the page is built (answers_load_win.cpp). Its name
// and content rules are platform-free (answers_file.h).

#include <string>
#include <vector>

#include "package/quiz_model.h"

// Writes the text of every answer box of the page to the answers file.
// False, the last good file kept, when it cannot: the player is told in a
// message box, or, when `failure` is given, the message is left there for
// the caller to show as it sees fit.
bool SaveAnswers(QuizModel* model, std::string* failure = nullptr);

// The lines of the answers file of the last run for `box_count` boxes, in
// box order; every line "" when there is no file or it cannot be read.
std::vector<std::string> LoadAnswers(std::size_t box_count);

#endif

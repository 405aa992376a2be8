#ifndef VELBO_TOOLS_QUIZ_SOURCE_H
#define VELBO_TOOLS_QUIZ_SOURCE_H

#include <string>
#include <vector>

#include "tools/package_write.h"

// Reads a quiz source file (TOML, UTF-8) into `quiz`, texts converted to
// Windows-1252 and checked against what the player can hold. On failure
// returns false with `error` naming the file, the line and the field.
// Picture and clip paths are made relative to the source file's folder.
bool ReadQuizSource(const std::string& path, QuizSource* quiz, std::string* error);

// The same from text already in memory; `name` stands for the file in messages.
bool ParseQuizSource(const std::string& toml_text, const std::string& name, QuizSource* quiz,
                     std::string* error);

#endif

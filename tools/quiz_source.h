#ifndef VELBO_TOOLS_QUIZ_SOURCE_H
#define VELBO_TOOLS_QUIZ_SOURCE_H

#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/quiz_diagnostic.h"

// Reads a quiz source file (TOML, UTF-8) into `quiz`, texts converted to
// Windows-1252 and checked against what the player can hold. On failure
// returns false with `error` naming the file, the line and the field.
// Picture and clip paths are taken from the source file's folder unless they
// are absolute. Only the form is checked here; CheckQuiz (quiz_check.h) holds
// the quiz to what a player can show.
bool ReadQuizSource(const std::string& path, QuizSource* quiz, std::string* error);

// The same, noting every problem found in `diagnostics` rather than stopping
// at the first (only a TOML syntax error ends the reading): unknown keys
// (named with the nearest known one), texts the player cannot hold, values
// of the wrong kind. What could be read is in `quiz`. True when none of the
// problems is an error.
bool ReadQuizSourceAll(const std::string& path, QuizSource* quiz,
                       std::vector<Diagnostic>* diagnostics);
bool ParseQuizSourceAll(const std::string& toml_text, QuizSource* quiz,
                        std::vector<Diagnostic>* diagnostics);

// The folder of a quiz file, with its trailing separator ("" for a bare
// name): where its relative picture and clip paths start.
std::string QuizFolder(const std::string& path);

// Takes the quiz's relative picture and clip paths from `folder` (ending in
// a separator, or "" for the current folder); absolute ones stay as they are.
void ResolveQuizPaths(const std::string& folder, QuizSource* quiz);

// The same as ReadQuizSource from text already in memory, paths as written; `name` stands for the file in messages.
bool ParseQuizSource(const std::string& toml_text, const std::string& name, QuizSource* quiz,
                     std::string* error);

// The quiz as a source (UTF-8 TOML) that ParseQuizSource reads back into the
// same quiz: what unpacking a player writes. Picture and clip fields are
// written as they are.
std::string QuizSourceText(const QuizSource& quiz);

// The names an author gives the layout and the note kind in a source, e.g.
// "pictures" and "note-and-answer-picture"; null for a value with no name.
const char* LayoutName(int layout);
const char* NoteKindName(int note_kind);

#endif

#ifndef VELBO_TOOLS_QUIZ_SOURCE_H
#define VELBO_TOOLS_QUIZ_SOURCE_H

#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/quiz_diagnostic.h"

// Reads a quiz source file (TOML, UTF-8) into `quiz`, texts converted to
// Windows-1252. On failure returns false with `error` naming the file, the
// line and the field. Picture and clip paths are taken from the source
// file's folder unless they are absolute. Only the form is checked here:
// the syntax, the kinds of the values, unknown keys, characters that have no
// Windows-1252 byte. Every rule of content (how many questions, how long a
// text, an answer that is missing...) is CheckQuizAll's (quiz_check.h).
bool ReadQuizSource(const std::string& path, QuizSource* quiz, std::string* error);

// The same, noting every problem found in `diagnostics` rather than stopping
// at the first (only a TOML syntax error ends the reading): unknown keys
// (named with the nearest known one), values of the wrong kind, characters
// with no Windows-1252 byte (each read as a '?'). What could be read is in
// `quiz`, every question and code as written. True when none of the problems
// is an error.
bool ReadQuizSourceAll(const std::string& path, QuizSource* quiz,
                       std::vector<Diagnostic>* diagnostics);
bool ParseQuizSourceAll(const std::string& toml_text, QuizSource* quiz,
                        std::vector<Diagnostic>* diagnostics);

// The folder of a quiz file, with its trailing separator ("" for a bare
// name): where its relative picture and clip paths start.
std::string QuizFolder(const std::string& path);

// A file's own name, without its folders: both / and \ end a folder.
std::string FileNameOf(const std::string& path);

// Takes the quiz's relative picture and clip paths from `folder` (ending in
// a separator, or "" for the current folder); absolute ones stay as they are.
// The quiz remembers the folder.
void ResolveQuizPaths(const std::string& folder, QuizSource* quiz);

// A file's name as the quiz's author sees it: relative to `folder` (ending
// in a separator) when the file lies in it or below, else as it is.
std::string NameInFolder(const std::string& path, const std::string& folder);

// The same as ReadQuizSource from text already in memory, paths as written; `name` stands for the file in messages.
bool ParseQuizSource(const std::string& toml_text, const std::string& name, QuizSource* quiz,
                     std::string* error);

// The quiz as a source (UTF-8 TOML) that ParseQuizSource reads back into the
// same quiz: what unpacking a player writes. Picture and clip fields are
// written as they are. Every control character is written as an escape, so
// that whatever was read writes back readable.
std::string QuizSourceText(const QuizSource& quiz);

// The names an author gives the layout and the note kind in a source, e.g.
// "pictures" and "note-and-answer-picture"; null for a value with no name.
const char* LayoutName(int layout);
const char* NoteKindName(int note_kind);

#endif

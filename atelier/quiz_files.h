#ifndef VELBO_ATELIER_QUIZ_FILES_H
#define VELBO_ATELIER_QUIZ_FILES_H

// The Atelier's files, platform-free: opening a quiz.toml, saving one with
// its pictures and clips copied beside it, taking a quiz out of a player,
// making a player. All of it goes through the tools' own readers and writers,
// so that velbo-pack reads what the Atelier writes and packs it to the same
// bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "atelier/quiz_document.h"
#include "tools/quiz_diagnostic.h"

// Opens the quiz source at `path` (UTF-8). File names in it become absolute.
// What the source holds that the Atelier cannot keep (unknown keys, texts the
// player cannot show...) is put in `problems`; the quiz opens with the rest.
// False, with `problems` saying why, when nothing could be read (the file is
// missing or is not TOML).
bool OpenQuizFile(const std::string& path, QuizDocument* doc, std::vector<Diagnostic>* problems);

// Saves the quiz as `path` (a quiz.toml, UTF-8): every picture and clip that
// is not already in that file's folder, or below it, is copied there under
// its own name (with "-2", "-3"... before the extension when another file
// already has that name), and the source names them relative to the folder.
// A file that cannot be read keeps its name as given. The document then
// names the copies and is no longer dirty. On failure returns false with
// `error` (UTF-8, French) and leaves the document as it was.
bool SaveQuizFile(QuizDocument* doc, const std::string& path, std::string* error);

// Every error and warning of the quiz, as `velbo-pack check` finds them.
std::vector<Diagnostic> DiagnoseDocument(const QuizDocument& doc);

// The player made of the bare player `bare` (bytes of velbo.exe) and the
// quiz, as velbo-pack makes it from the saved source. False with `error`
// (UTF-8) when the quiz has an error or the player cannot be made.
bool MakePlayer(const QuizDocument& doc, const std::vector<std::uint8_t>& bare,
                std::vector<std::uint8_t>* player, std::string* error);

#endif

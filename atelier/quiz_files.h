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
#include "tools/page_export.h"
#include "tools/quiz_diagnostic.h"

// Opens the quiz source at `path` (UTF-8). File names in it become absolute.
// What reading finds (unknown keys, characters the player cannot show...) is
// put in `problems` and in the document's opening problems; the quiz opens
// with the rest. False, with `problems` saying why, when nothing could be
// read (IsFatalReadProblem: the file is missing or is not TOML).
bool OpenQuizFile(const std::string& path, QuizDocument* doc, std::vector<Diagnostic>* problems);

// Saves the quiz as `path` (a quiz.toml, UTF-8): every picture and clip that
// is not already in that file's folder, or below it, is copied there under
// its own name (with "-2", "-3"... before the extension when another file
// already has that name), and the source names them relative to the folder.
// A file that cannot be read keeps its name as given. The document then
// names the copies, is no longer dirty, and its opening problems are gone.
// The source replaces the old file only once it is wholly written (the old
// one stays whole if anything fails). On failure returns false with `error`
// (UTF-8, French, the system's reason included) and leaves the document as it
// was.
bool SaveQuizFile(QuizDocument* doc, const std::string& path, std::string* error);

// Every error and warning of the quiz: the opening problems, then what
// CheckQuizAll finds, as `velbo-pack check` finds them in the saved source.
std::vector<Diagnostic> DiagnoseDocument(const QuizDocument& doc);

// The same, as the checks list shows them: errors first, then warnings,
// each in the order found.
std::vector<Diagnostic> ListedChecks(const QuizDocument& doc);
// "2 erreurs, 5 avertissements", "1 erreur", "Aucun probl\xE8me" (UTF-8).
std::string ChecksCount(const std::vector<Diagnostic>& checks);

// The player made of the bare player `bare` (bytes of velbo.exe) and the
// quiz, as velbo-pack makes it from the saved source. False with `error`
// (UTF-8) when the checks list an error or the player cannot be made.
bool MakePlayer(const QuizDocument& doc, const std::vector<std::uint8_t>& bare,
                std::vector<std::uint8_t>* player, std::string* error);

// The web page of the quiz, named `name` (the answers file it saves is
// NAME.txt), as velbo-pack web makes it from the saved source, and the clips
// it cannot play (browsers play WAV and MP3 only) in `clips`. False with
// `error` (UTF-8) when the checks list an error or the page cannot be made.
bool MakePage(const QuizDocument& doc, const std::string& name, std::string* html,
              std::vector<PageClipNote>* clips, std::string* error);

// What the Atelier says of those clips once the page is made (UTF-8,
// French): which questions, of what kind, and that the page says they play
// in the Windows player; "" when there are none.
std::string PageClipsText(const std::vector<PageClipNote>& clips);

// A file's size as the French read it: "67 Ko", "1,2 Mo" (UTF-8).
std::string FileSizeText(std::size_t bytes);

// The name a new player gets: the quiz's title made a file name Windows
// takes (no \\ / : * ? " < > |, no control character, no space or dot at the
// end, not a device name like CON, at most 60 characters), else the quiz
// file's name, else "quiz"; with ".exe" (UTF-8).
std::string SuggestedPlayerName(const QuizDocument& doc);
// The same, with ".html", for the quiz's web page.
std::string SuggestedPageName(const QuizDocument& doc);

// The window's caption: the quiz's title and its file's name, a star when
// it has changes not saved (UTF-8).
std::string DocumentCaption(const QuizDocument& doc, const std::string& program);

#endif

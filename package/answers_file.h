#ifndef VELBO_PACKAGE_ANSWERS_FILE_H
#define VELBO_PACKAGE_ANSWERS_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The answers file keeps what the player typed: one line per answer box, in
// box order, each the box's text followed by CR LF, in the current folder,
// named after the program.

// The file's name for a program at `module_path`: the part after the last
// backslash (or slash), with the text after its last dot replaced by "txt"
// (Geo.exe gives Geo.txt, a.b.exe gives a.b.txt); a name without a dot gets
// ".txt" appended. Writes at most `size` bytes with the terminator; returns
// false when the name does not fit.
bool AnswersFileName(const char* module_path, char* name, std::size_t size);

// Reads the line at *pos of the file's bytes into `line` (kAnswerLineSize
// bytes): the bytes up to the line's end, cut to 259; then moves *pos just
// past that end. A line ends at CR LF, LF or CR, or at the end of the
// bytes. At the end, gives "".
constexpr std::size_t kAnswerLineSize = 260;
void ReadAnswerLine(const std::uint8_t* data, std::size_t size, std::size_t* pos, char* line);

// The first `count` lines of a file's bytes, read as ReadAnswerLine reads
// them: the text of boxes 1 to `count`, "" for the boxes past its last line.
std::vector<std::string> AnswersFileLines(const std::uint8_t* data, std::size_t size,
                                          std::size_t count);

// Appends the line of one box to `content`: the box's text up to its first
// CR or LF, cut to 259 bytes, then CR LF. A box can hold a line break (a
// pasted or set text); the rest of it would begin a line of its own and move
// every later answer down one box, so it is left out. Every other byte is
// kept as it is. A null text gives an empty line.
void AppendAnswerLine(const char* text, std::string* content);

// The whole file for the texts of `count` boxes, in box order.
std::string AnswersFileContent(const char* const* texts, std::size_t count);

// A save writes the new content into a file of its own beside the answers
// file and puts it in the answers file's place only once it is complete, so
// that a failed save leaves the last good file. Its name is the answers
// file's name followed by ".tmp". Writes at most `size` bytes with the
// terminator; returns false when the name does not fit.
bool AnswersTempFileName(const char* answers_name, char* name, std::size_t size);

#endif

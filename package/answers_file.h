#ifndef VELBO_PACKAGE_ANSWERS_FILE_H
#define VELBO_PACKAGE_ANSWERS_FILE_H

#include <cstddef>
#include <cstdint>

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
// bytes): the bytes up to the first CR or the end, cut to 259; then moves
// *pos just past the next LF (or to the end). At the end, gives "".
constexpr std::size_t kAnswerLineSize = 260;
void ReadAnswerLine(const std::uint8_t* data, std::size_t size, std::size_t* pos, char* line);

#endif

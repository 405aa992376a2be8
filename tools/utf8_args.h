#ifndef VELBO_TOOLS_UTF8_ARGS_H
#define VELBO_TOOLS_UTF8_ARGS_H

#include <string>
#include <vector>

// The tools keep every text, file names included, in UTF-8. These give them
// what the system knows about the running program in that form.

// The command line, program name first, as UTF-8: on Windows read again
// from the wide command line (the narrow argv holds only what the ANSI code
// page can carry, so "réponse" would not survive it), elsewhere argv as it
// is. Falls back to argv when the wide command line cannot be had.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// The folder of the running executable, in UTF-8, with a trailing separator
// ('\' on Windows, '/' elsewhere), e.g. for a file shipped beside it. Asks
// the system first (GetModuleFileNameW, /proc/self/exe); when that fails,
// takes the folder part of `argv0` (UTF-8, may be null); "" when neither
// says.
std::string ExecutableFolder(const char* argv0);

// Lets a Windows console show what the tool prints in UTF-8; nothing
// elsewhere.
void UseUtf8Console();

#endif

#ifndef VELBO_TOOLS_FILE_BYTES_H
#define VELBO_TOOLS_FILE_BYTES_H

#include <cstdint>
#include <string>
#include <vector>

// Whole files in and out, as bytes, named in UTF-8 on every system (on
// Windows too, where the name is opened as Unicode). Both return false when
// the file cannot be read or fully written.
bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes);
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Why a file could not be written, from the system's own error code.
enum class WriteFailure {
  kNone,
  kAccessDenied,
  kReplaceDenied,  // a whole new file could not take the old one's place
  kInUse,
  kDiskFull,
  kNoFolder,
  kReadOnly,
  kExists,  // a new file was asked for and the name is taken
  kOther,
};
struct WriteError {
  WriteFailure failure = WriteFailure::kNone;
  unsigned long code = 0;  // the system's number (GetLastError, errno)
};

// The reason in a few words for the person: English for velbo-pack, French
// for the Atelier, both UTF-8 ("the file is open in another program").
std::string WriteErrorText(const WriteError& error, bool french);

// The same as WriteFileBytes, saying why it failed in `error`.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    WriteError* error);

// Writes `bytes` as the new file `path`, never in place of one: when the
// name is taken, by a file, a folder or a link, nothing is written and
// `error` says kExists. A file that could not be written whole is removed.
bool CreateFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     WriteError* error);

// Replaces the file `path` with `bytes` without ever leaving it half
// written: the bytes go into a new file beside it, through to the disk, which
// then takes its place. On failure the old file is as it was, the new one is
// removed, and `error` says why.
bool ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      WriteError* error);

#endif

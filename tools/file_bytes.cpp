/*
 * Reads and writes whole files as raw bytes, named in UTF-8 on every system: on Windows, WideName
 * turns the name into UTF-16 for _wfopen or CreateFileW. Every write goes through WriteThrough,
 * which pushes the bytes to the disk and removes a file it could not finish. ReplaceFileBytes
 * writes a sibling temporary that way and then renames it over the target. ErrorOf turns
 * GetLastError or errno into a WriteFailure, which WriteErrorText words in English or French.
 */
#include "tools/file_bytes.h"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// A UTF-8 name as Windows takes it, in UTF-16: narrow names are read in the
// ANSI code page, where "réponse.jpg" may not even exist. A name that is not
// UTF-8, or holds a NUL, gives "".
std::wstring WideName(const std::string& path) {
  if (path.empty()) return std::wstring();
  // This first call only measures the length; MB_ERR_INVALID_CHARS makes bytes that are not UTF-8,
  // such as the Windows-1252 r\xE9ponse.jpg, give 0.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      &wide[0], length);
  // A NUL inside would cut the name short at c_str() and open some other file, so such a name is
  // refused.
  if (wide.find(L'\0') != std::wstring::npos) return std::wstring();
  return wide;
}

// Sorts Windows codes into the same reasons as the errno mapping below, keeping the raw code for
// kOther's text.
WriteError ErrorOf(DWORD code) {
  WriteError error;
  error.code = code;
  switch (code) {
    case ERROR_ACCESS_DENIED: error.failure = WriteFailure::kAccessDenied; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: error.failure = WriteFailure::kInUse; break;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: error.failure = WriteFailure::kDiskFull; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: error.failure = WriteFailure::kNoFolder; break;
    case ERROR_WRITE_PROTECT: error.failure = WriteFailure::kReadOnly; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: error.failure = WriteFailure::kExists; break;
    default: error.failure = WriteFailure::kOther; break;
  }
  return error;
}

// Must be called straight after the failing call, before another call overwrites the thread's last
// error.
WriteError LastError() { return ErrorOf(GetLastError()); }
#else
WriteError ErrorOf(int code) {
  WriteError error;
  error.code = static_cast<unsigned long>(code);
  switch (code) {
    case EACCES:
    case EPERM: error.failure = WriteFailure::kAccessDenied; break;
    case EBUSY:
    case ETXTBSY: error.failure = WriteFailure::kInUse; break;
    case ENOSPC:
    case EDQUOT: error.failure = WriteFailure::kDiskFull; break;
    case ENOENT:
    case ENOTDIR: error.failure = WriteFailure::kNoFolder; break;
    case EROFS: error.failure = WriteFailure::kReadOnly; break;
    case EEXIST: error.failure = WriteFailure::kExists; break;
    default: error.failure = WriteFailure::kOther; break;
  }
  return error;
}

WriteError LastError() { return ErrorOf(errno); }
#endif

// Opens a file named in UTF-8; a name that is not UTF-8 opens nothing.
std::FILE* OpenUtf8(const std::string& path, bool write) {
#ifdef _WIN32
  const std::wstring wide = WideName(path);
  if (wide.empty()) return nullptr;
  // Binary modes, so bytes such as \r\n or 0x1A pass through unchanged.
  return _wfopen(wide.c_str(), write ? L"wb" : L"rb");
#else
  if (path.find('\0') != std::string::npos) return nullptr;
  return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// The new file that takes the place of `path`: beside it, so that taking
// its place is a rename within one folder.
std::string TemporaryName(const std::string& path) { return path + ".velbo-new"; }

#ifndef _WIN32
// A new file named `path` opened for writing; null, with errno EEXIST, when
// the name is taken (a dangling link included).
std::FILE* CreateNew(const std::string& path) {
  if (path.find('\0') != std::string::npos) {
    errno = ENOENT;
    return nullptr;
  }
  // O_EXCL makes the existence check and the creation one step, so no file can appear between
  // them.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // If fdopen fails, the descriptor and the new empty file are undone, and errno is put back
  // afterwards so LastError reports fdopen's reason.
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int code = errno;
    close(fd);
    std::remove(path.c_str());
    errno = code;
  }
  return file;
}
#endif

// Writes `bytes` into the file `path`, through to the disk: a new file only
// when `only_new`, else in place of any file of that name. A file that could
// not be written whole is removed; a file that was there is never touched
// when `only_new`.
bool WriteThrough(const std::string& path, const std::vector<std::uint8_t>& bytes, bool only_new,
                  WriteError* error) {
#ifdef _WIN32
  const std::wstring wide = WideName(path);
  // CREATE_NEW fails with ERROR_FILE_EXISTS on a taken name; share mode 0 keeps others from
  // opening the file while it is written.
  HANDLE file = wide.empty() ? INVALID_HANDLE_VALUE
                             : CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr,
                                           only_new ? CREATE_NEW : CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = wide.empty() ? ErrorOf(ERROR_INVALID_NAME) : LastError();
    return false;
  }
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const std::size_t left = bytes.size() - done;
    // WriteFile takes a DWORD count, so at most 1 GiB goes in each call: 2.5 GiB is written as 1,
    // 1 and 0.5 GiB.
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    // A call that writes nothing ends the loop as a failure, rather than repeating forever with
    // done unchanged.
    ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) != 0 && written > 0;
    done += written;
  }
  // FlushFileBuffers makes success mean the bytes reached the disk, not only the cache.
  ok = ok && FlushFileBuffers(file) != 0;
  // The reason is taken now, before CloseHandle can change the last error; a close failure counts
  // only if everything before it succeeded.
  if (!ok) *error = LastError();
  if (!CloseHandle(file) && ok) {
    *error = LastError();
    ok = false;
  }
  // Only a file this call opened gets here: with only_new, a taken name already returned above, so
  // an existing file is never deleted.
  if (!ok) DeleteFileW(wide.c_str());
  return ok;
#else
  std::FILE* file = only_new ? CreateNew(path) : OpenUtf8(path, true);
  if (file == nullptr) {
    *error = LastError();
    return false;
  }
  // An empty vector skips fwrite and leaves an empty file.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fflush moves stdio's buffer to the system, and fsync then moves it to the disk.
  ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  if (!ok) *error = LastError();
  if (std::fclose(file) != 0 && ok) {
    *error = LastError();
    ok = false;
  }
  if (!ok) std::remove(path.c_str());
  return ok;
#endif
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes) {
  std::FILE* file = OpenUtf8(path, false);
  if (file == nullptr) return false;
  // Cleared only once the file is open, so a failed open leaves bytes as they were.
  bytes->clear();
  std::uint8_t chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart, and after an error
  // bytes hold what was read before it.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteError ignored;
  return WriteFileBytes(path, bytes, &ignored);
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                    WriteError* error) {
  return WriteThrough(path, bytes, false, error);
}

bool CreateFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     WriteError* error) {
  return WriteThrough(path, bytes, true, error);
}

bool ReplaceFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      WriteError* error) {
  // The sibling, e.g. a.jpg.velbo-new, is written with replacement allowed, so a leftover from an
  // earlier failed call is overwritten.
  const std::string temporary = TemporaryName(path);
  if (!WriteThrough(temporary, bytes, false, error)) return false;
#ifdef _WIN32
  const std::wstring from = WideName(temporary), to = WideName(path);
  // MOVEFILE_REPLACE_EXISTING lets the new file take the old one's name; MOVEFILE_WRITE_THROUGH
  // returns only once the move is on disk.
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    *error = LastError();
    // The folder took the new file: what refuses is the old one.
    if (error->failure == WriteFailure::kAccessDenied) error->failure = WriteFailure::kReplaceDenied;
    DeleteFileW(from.c_str());
    return false;
  }
#else
  // On POSIX, rename replaces an existing path in one step, so a reader sees either the old file
  // or the new one whole.
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = LastError();
    if (error->failure == WriteFailure::kAccessDenied) error->failure = WriteFailure::kReplaceDenied;
    std::remove(temporary.c_str());
    return false;
  }
#endif
  return true;
}

std::string WriteErrorText(const WriteError& error, bool french) {
  switch (error.failure) {
    // kNone, like any value outside the enum, falls through to the text at the end.
    case WriteFailure::kNone:
      break;
    case WriteFailure::kAccessDenied:
      return french ? "acc\xC3\xA8s refus\xC3\xA9" : "access denied";
    case WriteFailure::kReplaceDenied:
      return french ? "acc\xC3\xA8s refus\xC3\xA9 (le fichier est ouvert dans un autre programme, ou en lecture seule)"
                    : "access denied (the file is open in another program, or read-only)";
    case WriteFailure::kInUse:
      return french ? "le fichier est ouvert dans un autre programme"
                    : "the file is open in another program";
    case WriteFailure::kDiskFull:
      return french ? "le disque est plein" : "the disk is full";
    case WriteFailure::kNoFolder:
      return french ? "le dossier n'existe pas" : "the folder does not exist";
    case WriteFailure::kReadOnly:
      return french ? "le disque est prot\xC3\xA9g\xC3\xA9 en \xC3\xA9" "criture"
                    : "the disk is write-protected";
    case WriteFailure::kExists:
      return french ? "un fichier de ce nom existe d\xC3\xA9j\xC3\xA0" : "a file of that name already exists";
    case WriteFailure::kOther:
      return (french ? "erreur du syst\xC3\xA8me " : "system error ") + std::to_string(error.code);
  }
  return french ? "raison inconnue" : "no reason given";
}

#include "tools/file_bytes.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Opens a file named in UTF-8. Windows takes narrow names in the ANSI code
// page, where "réponse.jpg" may not even exist, so there the name goes
// through UTF-16 to the wide function; a name that is not UTF-8 opens
// nothing.
std::FILE* OpenUtf8(const std::string& path, bool write) {
#ifdef _WIN32
  if (path.empty()) return nullptr;
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return nullptr;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      &wide[0], length);
  if (wide.find(L'\0') != std::wstring::npos) return nullptr;
  return _wfopen(wide.c_str(), write ? L"wb" : L"rb");
#else
  if (path.find('\0') != std::string::npos) return nullptr;
  return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>* bytes) {
  std::FILE* file = OpenUtf8(path, false);
  if (file == nullptr) return false;
  bytes->clear();
  std::uint8_t chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = OpenUtf8(path, true);
  if (file == nullptr) return false;
  const bool written =
      bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  return written && closed;
}

#include "tools/utf8_args.h"

#ifdef _WIN32
#include <cwchar>

#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

// The folder part of `path` up to and including its last separator; "" when
// it has none.
std::string FolderOf(const std::string& path) {
#ifdef _WIN32
  const std::size_t cut = path.find_last_of("\\/");
#else
  const std::size_t cut = path.find_last_of('/');
#endif
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

#ifdef _WIN32
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD, as the system
// converts it.
std::string Narrow(const wchar_t* wide, std::size_t length) {
  if (length == 0) return std::string();
  const int count = WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0,
                                        nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string text(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), &text[0], count, nullptr,
                      nullptr);
  return text;
}
#endif

std::vector<std::string> NarrowArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv != nullptr && argv[i] != nullptr; ++i) args.emplace_back(argv[i]);
  return args;
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
#ifdef _WIN32
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return NarrowArguments(argc, argv);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Narrow(wide[i], std::wcslen(wide[i])));
  LocalFree(wide);
  return args;
#else
  return NarrowArguments(argc, argv);
#endif
}

std::string ExecutableFolder(const char* argv0) {
#ifdef _WIN32
  // The path can be longer than MAX_PATH; a full buffer means it was cut.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0) break;
    if (length < path.size()) {
      std::string folder = FolderOf(Narrow(path.data(), length));
      if (!folder.empty()) return folder;
      break;
    }
    if (path.size() >= 32768) break;  // the longest path Windows has
    path.resize(path.size() * 2);
  }
#else
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", &path[0], path.size());
    if (length <= 0) break;
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      std::string folder = FolderOf(path);
      if (!folder.empty()) return folder;
      break;
    }
    if (path.size() >= 65536) break;
    path.resize(path.size() * 2);
  }
#endif
  return argv0 == nullptr ? std::string() : FolderOf(argv0);
}

void UseUtf8Console() {
#ifdef _WIN32
  // Verdicts and messages are printed in UTF-8; a console shows them as such
  // only when told so. Pipes and files take the bytes as they are.
  SetConsoleOutputCP(CP_UTF8);
#endif
}

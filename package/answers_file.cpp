#include "package/answers_file.h"

#include <cstring>

bool AnswersFileName(const char* module_path, char* name, std::size_t size) {
  const char* base = module_path;
  for (const char* p = module_path; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  const char* dot = std::strrchr(base, '.');
  std::size_t stem = dot != nullptr ? static_cast<std::size_t>(dot - base) : std::strlen(base);
  const char kExtension[] = ".txt";
  if (stem + sizeof kExtension > size) return false;
  std::memcpy(name, base, stem);
  std::memcpy(name + stem, kExtension, sizeof kExtension);
  return true;
}

void ReadAnswerLine(const std::uint8_t* data, std::size_t size, std::size_t* pos, char* line) {
  std::size_t stored = 0;
  std::size_t i = *pos;
  while (i < size && data[i] != '\r') {
    if (stored < kAnswerLineSize - 1) line[stored++] = static_cast<char>(data[i]);
    ++i;
  }
  line[stored] = '\0';
  while (i < size && data[i] != '\n') ++i;
  *pos = i < size ? i + 1 : size;
}

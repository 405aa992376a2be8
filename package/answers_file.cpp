/*
 * Turns box texts into the answers file's bytes and back, and derives the file's and the save
 * file's names, without touching the file system. Writing cuts each text at its first line break
 * and to kAnswerLineSize - 1 bytes, so that reading gives one line per box again.
 */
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
  // sizeof kExtension counts the terminator, so "Geo" (stem 3) needs size of at least 8.
  if (stem + sizeof kExtension > size) return false;
  std::memcpy(name, base, stem);
  std::memcpy(name + stem, kExtension, sizeof kExtension);
  return true;
}

void ReadAnswerLine(const std::uint8_t* data, std::size_t size, std::size_t* pos, char* line) {
  std::size_t stored = 0;
  std::size_t i = *pos;
  while (i < size && data[i] != '\r' && data[i] != '\n') {
    // Bytes past the limit are still consumed, so the next read starts after this line's end, not
    // inside it.
    if (stored < kAnswerLineSize - 1) line[stored++] = static_cast<char>(data[i]);
    ++i;
  }
  line[stored] = '\0';
  // The line ends at CR LF, at LF alone or at CR alone, as editors and
  // copies may leave it; the player itself writes CR LF.
  if (i < size) {
    const bool cr = data[i] == '\r';
    ++i;
    if (cr && i < size && data[i] == '\n') ++i;
  }
  *pos = i;
}

std::vector<std::string> AnswersFileLines(const std::uint8_t* data, std::size_t size,
                                          std::size_t count) {
  std::vector<std::string> lines;
  lines.reserve(count);
  std::size_t pos = 0;
  // Once pos reaches size, every later read gives "", so missing lines fill the remaining boxes.
  for (std::size_t i = 0; i < count; ++i) {
    char line[kAnswerLineSize];
    ReadAnswerLine(data, size, &pos, line);
    lines.emplace_back(line);
  }
  return lines;
}

void AppendAnswerLine(const char* text, std::string* content) {
  std::size_t length = 0;
  if (text != nullptr) {
    while (length < kAnswerLineSize - 1 && text[length] != '\0' && text[length] != '\r' &&
           text[length] != '\n') {
      ++length;
    }
    content->append(text, length);
  }
  content->append("\r\n");
}

std::string AnswersFileContent(const char* const* texts, std::size_t count) {
  std::string content;
  // Each line is at most 259 bytes plus CR LF, which is kAnswerLineSize + 1.
  content.reserve(count * (kAnswerLineSize + 1));
  for (std::size_t i = 0; i < count; ++i) AppendAnswerLine(texts[i], &content);
  return content;
}

bool AnswersTempFileName(const char* answers_name, char* name, std::size_t size) {
  const char kSuffix[] = ".tmp";
  std::size_t length = std::strlen(answers_name);
  if (length + sizeof kSuffix > size) return false;
  std::memcpy(name, answers_name, length);
  std::memcpy(name + length, kSuffix, sizeof kSuffix);
  return true;
}

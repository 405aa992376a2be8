#include "grading/hint_words.h"

#include <cstdio>

int CountHintWords(const char* answer) {
  int separators = 0;
  for (const char* p = answer; *p != '\0'; ++p) {
    if (*p == '!') {
      if (p[1] == '\0') break;  // a '!' at the very end ends the text
      ++p;                      // the character after a '!' is not examined
      continue;
    }
    if (*p == ' ' || *p == '\'' || *p == '-') ++separators;
  }
  return separators + 1;
}

void FormatHint(int words, char* out, std::size_t size) {
  std::snprintf(out, size, "en %d mot%s", words, words != 1 ? "s" : "");
}

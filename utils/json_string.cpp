/*
 * Writes a text as a quoted JSON string one byte at a time, so bytes from 0x80 up, as in
 * multi-byte UTF-8, pass through unchanged.
 */
#include "utils/json_string.h"

#include <cstdio>

void AppendJsonQuoted(const std::string& utf8, std::string* out) {
  *out += '"';
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&' || u == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      *out += escape;
    } else {
      *out += c;
    }
  }
  *out += '"';
}

std::string JsonQuoted(const std::string& utf8) {
  std::string out;
  AppendJsonQuoted(utf8, &out);
  return out;
}

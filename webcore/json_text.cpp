#include "webcore/json_text.h"

#include <cstdio>

#include "utils/text_encoding.h"

void JsonText::Key(const char* key) {
  if (!first_) out_ += ',';
  first_ = false;
  if (*key != '\0') {
    Quoted(key);
    out_ += ':';
  }
}

// Quotes, backslashes and control characters as JSON has them; '<', '>' and
// '&' too, so that the text can never close or open markup wherever it goes.
void JsonText::Quoted(const std::string& utf8) {
  out_ += '"';
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (u < 0x20 || c == '<' || c == '>' || c == '&' || u == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out_ += escape;
    } else {
      out_ += c;
    }
  }
  out_ += '"';
}

void JsonText::BeginObject(const char* key) {
  Key(key);
  out_ += '{';
  first_ = true;
}

void JsonText::EndObject() {
  out_ += '}';
  first_ = false;
}

void JsonText::BeginArray(const char* key) {
  Key(key);
  out_ += '[';
  first_ = true;
}

void JsonText::EndArray() {
  out_ += ']';
  first_ = false;
}

void JsonText::Text(const char* key, const std::string& cp1252) { Utf8(key, Windows1252ToUtf8(cp1252)); }

void JsonText::Utf8(const char* key, const std::string& utf8) {
  Key(key);
  Quoted(utf8);
}

void JsonText::Number(const char* key, long long value) {
  Key(key);
  out_ += std::to_string(value);
}

void JsonText::Boolean(const char* key, bool value) {
  Key(key);
  out_ += value ? "true" : "false";
}

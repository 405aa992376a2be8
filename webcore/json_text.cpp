/*
 * Writes JSON by appending to out_ in call order, with first_ telling whether a comma is due
 * before the next item. Begin calls set it for the new container; End calls clear it, so a
 * following sibling gets its comma.
 */
#include "webcore/json_text.h"

#include "utils/json_string.h"
#include "utils/text_encoding.h"

void JsonText::Key(const char* key) {
  if (!first_) out_ += ',';
  first_ = false;
  // An empty key writes only the comma, as array items need.
  if (*key != '\0') {
    Quoted(key);
    out_ += ':';
  }
}

void JsonText::Quoted(const std::string& utf8) { AppendJsonQuoted(utf8, &out_); }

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

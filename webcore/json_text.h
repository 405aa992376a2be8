#ifndef VELBO_WEBCORE_JSON_TEXT_H
#define VELBO_WEBCORE_JSON_TEXT_H

// A JSON text written in one pass, for what the core tells the page: the
// page reads it with JSON.parse, so every text the quiz holds arrives as
// data, whatever characters it holds. Texts are given in Windows-1252 (the
// quiz's) or UTF-8 and written as UTF-8, with every character JSON or HTML
// treats specially escaped.

#include <string>

class JsonText {
 public:
  // Objects and arrays: the key is given inside an object, "" inside an array.
  void BeginObject(const char* key = "");
  void EndObject();
  void BeginArray(const char* key = "");
  void EndArray();

  void Text(const char* key, const std::string& cp1252);   // a quiz text
  void Utf8(const char* key, const std::string& utf8);     // a text already in UTF-8
  void Number(const char* key, long long value);
  void Boolean(const char* key, bool value);

  const std::string& str() const { return out_; }

 private:
  void Key(const char* key);
  void Quoted(const std::string& utf8);

  std::string out_;
  bool first_ = true;  // nothing written yet in the current object or array
};

#endif

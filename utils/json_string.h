#ifndef VELBO_UTILS_JSON_STRING_H
#define VELBO_UTILS_JSON_STRING_H

// Texts written into JSON that a web page reads. Platform-free.

#include <string>

// `utf8` as a JSON string, between its double quotes: quotes, backslashes
// and control characters as JSON has them; '<', '>' and '&' too, so that
// the text can never close or open markup wherever it goes. Appended to
// `out`, or returned.
void AppendJsonQuoted(const std::string& utf8, std::string* out);
std::string JsonQuoted(const std::string& utf8);

#endif

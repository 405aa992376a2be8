/*
 * Turns a typed answer into the bytes the grading compares. It converts UTF-8 to Windows-1252
 * first, then straightens curly quotes only where the accepted answer holds the matching straight
 * quote.
 */
#include "grading/typed_answer.h"

#include <cstring>

#include "utils/text_encoding.h"

std::string StraightenTypedQuotes(const char* accepted, const std::string& typed) {
  // A null accepted answer sets neither flag, so the typed text comes back unchanged.
  const bool single = accepted != nullptr && std::strchr(accepted, '\'') != nullptr;
  const bool dual = accepted != nullptr && std::strchr(accepted, '"') != nullptr;
  std::string out = typed;
  for (char& c : out) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (single && (byte == 0x91 || byte == 0x92)) c = '\'';
    if (dual && (byte == 0x93 || byte == 0x94)) c = '"';
  }
  return out;
}

std::string PrepareTypedAnswer(const char* accepted_cp1252, const std::string& typed_utf8) {
  return StraightenTypedQuotes(accepted_cp1252, TypedToWindows1252(typed_utf8));
}

#ifndef VELBO_TOOLS_TEXT_ENCODING_H
#define VELBO_TOOLS_TEXT_ENCODING_H

#include <cstdint>
#include <string>

// Converts UTF-8 to Windows-1252. On failure returns false and sets
// `bad_char` to the code point that has no Windows-1252 byte (or 0xFFFD for
// bytes that are not UTF-8).
bool Utf8ToWindows1252(const std::string& utf8, std::string* out, std::uint32_t* bad_char);

// Converts Windows-1252 to UTF-8; an unassigned byte becomes U+FFFD.
std::string Windows1252ToUtf8(const std::string& text);

// Describes a code point for a message: U+00E9 'é' (the character in UTF-8).
std::string DescribeCodePoint(std::uint32_t code_point);

#endif

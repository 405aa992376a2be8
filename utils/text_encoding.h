#ifndef VELBO_UTILS_TEXT_ENCODING_H
#define VELBO_UTILS_TEXT_ENCODING_H

#include <cstdint>
#include <string>

// Converts UTF-8 to Windows-1252. On failure returns false and sets
// `bad_char` to the code point that has no Windows-1252 byte (or 0xFFFD for
// bytes that are not UTF-8).
bool Utf8ToWindows1252(const std::string& utf8, std::string* out, std::uint32_t* bad_char);

// The same, never failing: each character with no Windows-1252 byte, and
// each run of bytes that are not UTF-8, becomes a '?'. `first_bad` is the
// first such code point (0xFFFD for bytes that are not UTF-8), 0 when there
// is none.
std::string Utf8ToWindows1252Replacing(const std::string& utf8, std::uint32_t* first_bad);

// One character at a time: the code point of the UTF-8 sequence at `*pos`,
// `*pos` moved past it; false, `*pos` unchanged, for bytes that are not
// UTF-8 (an overlong form, a surrogate, a sequence cut short).
bool NextUtf8CodePoint(const std::string& utf8, std::size_t* pos, std::uint32_t* code_point);
// The Windows-1252 byte of a code point; false when it has none.
bool Windows1252ByteOf(std::uint32_t code_point, char* byte);
// Appends a code point in UTF-8.
void AppendUtf8(std::uint32_t code_point, std::string* utf8);

// Converts Windows-1252 to UTF-8; an unassigned byte becomes U+FFFD.
std::string Windows1252ToUtf8(const std::string& text);

// Describes a code point for a message: U+00E9 'é' (the character in UTF-8).
std::string DescribeCodePoint(std::uint32_t code_point);

#endif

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

// What a Windows keyboard would have typed into the player for a text typed
// elsewhere in UTF-8: each character as code page 1252 converts it with no
// flags, one UTF-16 unit at a time. Its Windows-1252 byte when it has one;
// else Windows' best-fit byte ('A' for U+0100, 0xB4 for the combining acute
// U+0301, so that "e" + U+0301 gives "e\xB4"); else '?'. A character beyond
// U+FFFF is a pair of units and gives "??"; a run of bytes that are not
// UTF-8 gives one '?'.
std::string TypedToWindows1252(const std::string& utf8);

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

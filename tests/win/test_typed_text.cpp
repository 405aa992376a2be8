// What a Windows keyboard types, held against Windows itself: for every
// character of the Basic Multilingual Plane (the surrogates aside), for
// characters beyond it and for combining sequences, TypedToWindows1252 of
// the UTF-8 text gives the bytes WideCharToMultiByte(1252, 0, ...) makes of
// the same UTF-16 text. This keeps the committed best-fit table true.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "utils/text_encoding.h"

namespace {

// Windows' own conversions of a UTF-16 text, so that the UTF-8 given to
// TypedToWindows1252 owes nothing to our encoder.
std::string ConvertWide(UINT code_page, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(code_page, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(length, '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), size, &text[0], length, nullptr, nullptr);
  return text;
}

// "3F 3F" for "??".
std::string Hex(const std::string& bytes) {
  std::string out;
  char byte[4];
  for (char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X", static_cast<unsigned char>(c));
    out += (out.empty() ? "" : " ") + std::string(byte);
  }
  return out;
}

TEST(TypedText, EveryCharacterOfTheBasicPlaneAsWindowsConvertsIt) {
  std::vector<std::string> differing;
  int checked = 0;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    const std::wstring wide(1, static_cast<wchar_t>(unit));
    const std::string expected = ConvertWide(1252, wide);
    const std::string typed = TypedToWindows1252(ConvertWide(CP_UTF8, wide));
    ++checked;
    if (typed != expected) {
      char line[80];
      std::snprintf(line, sizeof line, "U+%04X: Windows %s, typed %s", unit, Hex(expected).c_str(),
                    Hex(typed).c_str());
      differing.push_back(line);
    }
  }
  EXPECT_EQ(checked, 0x10000 - 0x800);
  std::string first;
  for (std::size_t i = 0; i < differing.size() && i < 20; ++i) first += "\n" + differing[i];
  EXPECT_TRUE(differing.empty()) << differing.size() << " characters differ:" << first;
}

TEST(TypedText, PairsAndCombiningSequencesAsWindowsConvertsThem) {
  const std::wstring texts[] = {
      L"\xD83D\xDE00",                     // U+1F600, an emoji
      L"a\xD83D\xDC4D" L"b\xD83C\xDDEB\xD83C\xDDF7",  // thumbs up; a flag of two
      L"\xD800\xDC00",                     // U+10000, the first beyond the plane
      L"\xDBFF\xDFFF",                     // U+10FFFF, the last
      L"\xD835\xDC00",                     // U+1D400, a bold A
      L"e\x0301",                          // e and a combining acute
      L"A\x030A" L"n\x0303" L"c\x0327",    // ring above, tilde, cedilla
      L"L\x2019\x0152uvre \x0142\x00F3" L"d\x017A \x0436",
  };
  for (const std::wstring& wide : texts) {
    const std::string utf8 = ConvertWide(CP_UTF8, wide);
    EXPECT_EQ(Hex(TypedToWindows1252(utf8)), Hex(ConvertWide(1252, wide))) << utf8;
  }
}

}  // namespace

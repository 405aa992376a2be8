/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 with the system's two-pass calls: the first
 * asks for the length in characters, the second writes into a string of that size. Control text is
 * read as UTF-16 and handed back as UTF-8.
 */
#include "atelier/win_text.h"

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  // A failed length query returns 0, which gives an empty string rather than a negative size.
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &wide[0], length);
  }
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &utf8[0], length, nullptr,
                        nullptr);
  }
  return utf8;
}

std::wstring Cp1252(const char* text) {
  const int size = static_cast<int>(std::char_traits<char>::length(text));
  if (size == 0) return std::wstring();
  const int length = MultiByteToWideChar(1252, 0, text, size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(1252, 0, text, size, &wide[0], length);
  return wide;
}

std::string ControlText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return std::string();
  // One more for the terminating null that GetWindowTextW writes; the string is then cut to the
  // characters actually copied, which may be fewer than the length first reported.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(control, &text[0], length + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Utf8(text);
}

void SetControlText(HWND dialog, int id, const std::string& utf8) {
  SetDlgItemTextW(dialog, id, Wide(utf8).c_str());
}

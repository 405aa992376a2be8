#ifndef VELBO_ATELIER_WIN_TEXT_H
#define VELBO_ATELIER_WIN_TEXT_H

// Texts between the Atelier's UTF-8 and the system's UTF-16, and the texts
// of its controls. Its own Windows-1252 strings (labels, messages) go through
// Cp1252 so that they show the same whatever the system's code page.

#include <windows.h>

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
std::wstring Cp1252(const char* text);

// A control's text in UTF-8, and setting it from UTF-8.
std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& utf8);

#endif

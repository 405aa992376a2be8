// make_best_fit_1252: writes utils/best_fit_1252.inc to its standard output.
// For every UTF-16 code unit that is not a surrogate it asks Windows what
// code page 1252 makes of it, one unit at a time and with no flags (as an
// edit control's text becomes bytes), and keeps the units that have no
// Windows-1252 byte of their own and still do not become the default '?':
// those Windows converts by best fit ('A' for U+0100, 0xB4 for U+0301).
// Run under Wine by scripts/make-best-fit.sh; not part of any player.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "utils/text_encoding.h"

namespace {

constexpr int kPerLine = 6;

// The byte code page 1252 gives `unit`, or the default '?'.
unsigned char ConvertUnit(wchar_t unit) {
  char out = '?';
  BOOL used_default = FALSE;
  if (WideCharToMultiByte(1252, 0, &unit, 1, &out, 1, nullptr, &used_default) != 1 ||
      used_default) {
    return '?';
  }
  return static_cast<unsigned char>(out);
}

}  // namespace

int main() {
  // The file is written as it is meant to be, with "\n" line ends.
  _setmode(_fileno(stdout), _O_BINARY);
  std::printf(
      "// Best-fit bytes of code page 1252: for each UTF-16 code unit with no\n"
      "// Windows-1252 byte of its own that WideCharToMultiByte(1252, 0, ...)\n"
      "// converts to something other than the default '?', {unit, byte},\n"
      "// sorted by unit. Generated, do not edit: scripts/make-best-fit.sh builds\n"
      "// utils/make_best_fit_1252.cpp and runs it under Wine to write it again.\n");
  int count = 0;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;  // halves of a pair: never alone in UTF-8
    const unsigned char byte = ConvertUnit(static_cast<wchar_t>(unit));
    char plain = 0;
    if (Windows1252ByteOf(unit, &plain)) {
      if (static_cast<unsigned char>(plain) != byte) {
        std::fprintf(stderr, "U+%04X: Windows gives 0x%02X, the Windows-1252 table 0x%02X\n", unit,
                     byte, static_cast<unsigned char>(plain));
        return 1;
      }
      continue;
    }
    if (byte == '?') continue;  // what no entry also gives
    std::printf("%s{0x%04X, 0x%02X},", count % kPerLine == 0 ? "" : " ", unit, byte);
    if (++count % kPerLine == 0) std::printf("\n");
  }
  if (count % kPerLine != 0) std::printf("\n");
  std::fprintf(stderr, "%d best-fit entries\n", count);
  return 0;
}

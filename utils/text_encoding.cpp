/*
 * Converts text between UTF-8 and Windows-1252 and describes code points for messages. Every UTF-8
 * reader walks the text with NextUtf8CodePoint, which leaves the position alone when it fails. The
 * strict converter stops at the first failure, while the replacing and typing converters skip the
 * bad run with SkipBadRun and write '?'. Windows1252ByteOf maps code points through the identical
 * ranges and the 32-entry table of the bytes 0x80 to 0x9F, which Windows1252ToUtf8 reads the other
 * way. Only TypedToWindows1252 also falls back on the sorted best-fit table.
 */
#include "utils/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Code points of the bytes 0x80 to 0x9F in Windows-1252; 0 where the byte
// is unassigned.
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// A UTF-16 code unit and the byte code page 1252 gives it by best fit.
struct BestFit {
  std::uint16_t unit;
  std::uint8_t byte;
};

constexpr BestFit kBestFit1252[] = {
#include "utils/best_fit_1252.inc"
};

// The comparison is strict, so a duplicate unit fails the check as well as one out of order; being
// constexpr, it runs at compile time.
constexpr bool SortedByUnit(const BestFit* table, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    if (table[i - 1].unit >= table[i].unit) return false;
  }
  return true;
}
static_assert(SortedByUnit(kBestFit1252, std::size(kBestFit1252)),
              "the best-fit table is searched by halves");

// The best-fit byte of a code unit; false when Windows gives the default.
bool BestFitByteOf(std::uint32_t unit, char* byte) {
  const BestFit* end = std::end(kBestFit1252);
  // lower_bound gives the first entry whose unit is not below the one wanted, so the lookup takes
  // a logarithmic number of steps over the generated table.
  const BestFit* found = std::lower_bound(std::begin(kBestFit1252), end, unit,
                                          [](const BestFit& entry, std::uint32_t wanted) {
                                            return entry.unit < wanted;
                                          });
  if (found == end || found->unit != unit) return false;
  *byte = static_cast<char>(found->byte);
  return true;
}

// Moves `*pos` past a run of bytes that are not UTF-8: the byte there and
// the continuation bytes after it. The run stands for one character.
void SkipBadRun(const std::string& utf8, std::size_t* pos) {
  // The first step always moves one byte, so a caller's loop makes progress even on a lone
  // continuation byte. For "a\xFFb" at 1, it stops at 2, before 'b'.
  ++*pos;
  while (*pos < utf8.size() && (static_cast<unsigned char>(utf8[*pos]) & 0xC0) == 0x80) ++*pos;
}

}  // namespace

bool Windows1252ByteOf(std::uint32_t cp, char* byte) {
  // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point, for example U+00E9 gives
  // 0xE9.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
    *byte = static_cast<char>(cp);
    return true;
  }
  // Only the bytes 0x80 to 0x9F need the table, searched in order; its zero entries are skipped.
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == cp) {
      *byte = static_cast<char>(0x80 + i);
      return true;
    }
  }
  return false;
}

bool NextUtf8CodePoint(const std::string& s, std::size_t* pos, std::uint32_t* cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  // The caller must keep `*pos` below the size, since the lead byte is read unchecked.
  unsigned char lead = byte(*pos);
  int extra;
  std::uint32_t value;
  // The lead byte's high bits give the count of continuation bytes and its low bits start the
  // value, for example C3 A9 gives 3, then (3 << 6) | 0x29 = U+00E9.
  if (lead < 0x80) { value = lead; extra = 0; }
  else if ((lead & 0xE0) == 0xC0) { value = lead & 0x1F; extra = 1; }
  else if ((lead & 0xF0) == 0xE0) { value = lead & 0x0F; extra = 2; }
  else if ((lead & 0xF8) == 0xF0) { value = lead & 0x07; extra = 3; }
  else return false;
  // With `extra` continuation bytes the last one sits at `*pos + extra`, which must be inside the
  // text.
  if (*pos + extra >= s.size()) return false;  // sequence cut by the end of the text
  for (int k = 1; k <= extra; ++k) {
    if ((byte(*pos + k) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(*pos + k) & 0x3F);
  }
  static const std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  // A value below the least that its length needs is an overlong form (C0 80 gives 0 < 0x80);
  // surrogates and values past U+10FFFF are refused too.
  if (value < kMin[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *pos += 1 + extra;
  *cp = value;
  return true;
}

bool Utf8ToWindows1252(const std::string& utf8, std::string* out, std::uint32_t* bad_char) {
  // On failure `out` keeps the bytes converted before the bad character.
  out->clear();
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::uint32_t cp;
    if (!NextUtf8CodePoint(utf8, &pos, &cp)) {
      *bad_char = 0xFFFD;
      return false;
    }
    char byte;
    if (!Windows1252ByteOf(cp, &byte)) {
      *bad_char = cp;
      return false;
    }
    out->push_back(byte);
  }
  return true;
}

std::string Utf8ToWindows1252Replacing(const std::string& utf8, std::uint32_t* first_bad) {
  std::string out;
  *first_bad = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::uint32_t cp = 0;
    char byte = '?';
    // NextUtf8CodePoint left `pos` at the bad byte, so SkipBadRun starts from there.
    if (!NextUtf8CodePoint(utf8, &pos, &cp)) {
      cp = 0xFFFD;
      SkipBadRun(utf8, &pos);
    }
    // U+FFFD, whether it came from bad bytes or stood in the text, has no Windows-1252 byte and
    // counts as bad.
    if (cp == 0xFFFD || !Windows1252ByteOf(cp, &byte)) {
      if (*first_bad == 0) *first_bad = cp;
      byte = '?';
    }
    out.push_back(byte);
  }
  return out;
}

std::string TypedToWindows1252(const std::string& utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::uint32_t cp = 0;
    if (!NextUtf8CodePoint(utf8, &pos, &cp)) {
      SkipBadRun(utf8, &pos);
      out.push_back('?');
      continue;
    }
    // This check comes before the lookups, which would give a single '?' for a code point this
    // large.
    if (cp > 0xFFFF) {
      // Two surrogates, neither of which code page 1252 converts.
      out += "??";
      continue;
    }
    char byte = '?';
    // The character's own byte comes first; the best-fit table only holds units that have none.
    if (!Windows1252ByteOf(cp, &byte) && !BestFitByteOf(cp, &byte)) byte = '?';
    out.push_back(byte);
  }
  return out;
}

void AppendUtf8(std::uint32_t cp, std::string* utf8) {
  // Each branch is one UTF-8 length; continuation bytes take six bits each, the lead byte takes
  // the rest.
  if (cp < 0x80) {
    *utf8 += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *utf8 += static_cast<char>(0xC0 | (cp >> 6));
    *utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *utf8 += static_cast<char>(0xE0 | (cp >> 12));
    *utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *utf8 += static_cast<char>(0xF0 | (cp >> 18));
    *utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *utf8 += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string Windows1252ToUtf8(const std::string& text) {
  std::string utf8;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    std::uint32_t cp = byte;
    // Other bytes are their own code points, so 0xE9 is written as C3 A9.
    if (byte >= 0x80 && byte <= 0x9F) cp = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : 0xFFFD;
    AppendUtf8(cp, &utf8);
  }
  return utf8;
}

std::string DescribeCodePoint(std::uint32_t cp) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  std::string text = buffer;
  // U+FFFD is what the converters report for bad bytes, so it is described rather than shown.
  if (cp == 0xFFFD) return text + " (bytes that are not UTF-8)";
  std::string utf8;
  AppendUtf8(cp, &utf8);
  return text + " '" + utf8 + "'";
}

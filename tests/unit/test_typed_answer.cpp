// Answers typed in UTF-8 (a browser, the command line): the bytes a Windows
// keyboard would have given the player, and the typographic quotes a tablet
// puts in place of the straight ones. The Windows tests hold every character
// against Windows' own conversion; these are the cases that matter.
#include <gtest/gtest.h>

#include <string>

#include "grading/typed_answer.h"
#include "utils/text_encoding.h"

namespace {

TEST(TypedToWindows1252, EachCharacterAsTheKeyboardWouldHaveTypedIt) {
  const struct {
    std::string utf8;
    std::string cp1252;
  } cases[] = {
      // Characters of Windows-1252 keep their byte.
      {"Paris", "Paris"},
      {"\xE2\x80\x99 \xE2\x80\x9C \xE2\x82\xAC \xC5\x93 \xC3\xA9 \xC3\xBF", "\x92 \x93 \x80 \x9C \xE9 \xFF"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      // Best fit: a letter loses its mark, a wide form becomes the narrow one.
      {"\xC4\x81 \xC5\x82 \xC5\x9F \xC5\x81\xC3\xB3" "d\xC5\xBA", "a l s L\xF3" "dz"},
      {"\xEF\xBC\xA1\xE3\x80\x80", "A "},  // fullwidth A, ideographic space
      // A combining mark converts on its own: e + acute gives e and 0xB4.
      {"e\xCC\x81", "e\xB4"},
      // The table's first and last entries, and the units just outside them.
      {"\xC2\x80\xC2\x81", "?\x81"},
      {"\xEF\xBD\x9E\xEF\xBD\x9F", "~?"},
      // No byte at all: Cyrillic, the replacement character, an emoji (a
      // surrogate pair, each half a '?').
      {"\xD0\xB0", "?"},
      {"\xEF\xBF\xBD", "?"},
      {"a\xF0\x9F\x98\x80" "b", "a??b"},
      // Bytes that are not UTF-8: one '?' for each run.
      {"\xC3", "?"},
      {"a\xFF" "b", "a?b"},
      {"\xC0\xAF" "x", "?x"},           // overlong
      {"\xED\xA0\x80" "x", "?x"},       // a surrogate written alone
      {"\xE2\x80" "A", "?A"},           // cut short before a letter
      {"\x80\x80\x80\xC3\xA9", "?\xE9"},  // stray continuation bytes, then a letter
      {"\xF4\x90\x80\x80", "?"},        // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedToWindows1252(c.utf8), c.cp1252) << c.utf8;
  }
}

TEST(PrepareTypedAnswer, QuotesFollowTheAcceptedAnswer) {
  const struct {
    const char* accepted;  // Windows-1252
    std::string typed;     // UTF-8
    std::string prepared;  // Windows-1252
  } cases[] = {
      {"l'eau", "l\xE2\x80\x99" "eau", "l'eau"},
      {"l'eau", "\xE2\x80\x98l\xE2\x80\x99", "'l'"},
      {"\"Oui\"", "\xE2\x80\x9COui\xE2\x80\x9D", "\"Oui\""},
      {"l'\"a\"", "l\xE2\x80\x99\xE2\x80\x9C" "a\xE2\x80\x9D", "l'\"a\""},
      // Only the kind of quote the answer holds.
      {"l'eau", "\xE2\x80\x9C" "a\xE2\x80\x9D", "\x93" "a\x94"},
      {"\"a\"", "l\xE2\x80\x99", "l\x92"},
      // An answer with no straight quote, or none at all: nothing changes.
      {"l\x92" "eau", "l\xE2\x80\x99" "eau", "l\x92" "eau"},
      {nullptr, "l\xE2\x80\x99", "l\x92"},
      // Other quote-like bytes stay; best fit comes first.
      {"l'eau", "\xE2\x80\xB9\xE2\x80\x9A\xC2\xB4", "\x8B\x82\xB4"},
      {"l'", "\xC5\x82\xE2\x80\x99", "l'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PrepareTypedAnswer(c.accepted, c.typed), c.prepared)
        << (c.accepted ? c.accepted : "(null)") << " / " << c.typed;
  }
}

}  // namespace

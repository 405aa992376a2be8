// Grading of one typed answer against the accepted answer of its box.
//
// Both texts are first normalised the same way: leading spaces are skipped
// (only the space 0x20 is a blank; a tab is an ordinary character), the ASCII
// letters a-z become A-Z, and trailing spaces are dropped. Nothing else is
// folded: accented letters keep their case and accent, so 0xE9 is neither
// 0xC9 nor E. A text longer than 259 bytes is cut to 259 before this, as when
// it is read into a 260-byte field.
//
// With A and T the normalised accepted and typed texts and a, t their lengths,
// the first rule that applies gives the verdict:
//
//   a <= 3 (short answers get no near-miss verdicts):
//     t = 0              "?"
//     T = A              "BRAVO"
//     otherwise          "FAUX"
//   a >= 4, with d the edit distance of A and T:
//     t = 0              "?"
//     d = 0              "BRAVO"
//     same bytes as A    "Anagramme"  (before d = 1 and d = 2: a swap is d = 2)
//     d = 1              "Quasiment"
//     d = 2              "Presque"
//     T inside A (t < a):
//       a <= 9           "FAUX"
//       10t > 7a         "Trop court" (more than 70 percent of A)
//       2t > a           "Pas loin"   (more than half of A)
//       otherwise        "FAUX"
//     A inside T (t >= a):
//       t > 4a           "Pas loin"
//       otherwise        "Trop long"
//     neither, m = min(a, t):
//       m > 5d           "y a de l'id\xE9e" (distance under a fifth of m)
//       otherwise        "FAUX"
//
// "Inside" is decided by a forward-only scan (ContainmentScan), not by a full
// substring search; see there.
//
// Everything runs in the caller's stack: two normalised copies of 260 bytes
// and two rows of 260 ints for the distance. No heap memory is taken.
#include "grading/grade_answer.h"

#include <cstring>

#include "grading/verdicts.h"

std::size_t NormaliseAnswer(const char* text, char* out) {
  std::size_t len = 0;
  if (text != nullptr) {
    while (len < kGradeMaxText && text[len] != '\0') ++len;
  }
  std::size_t start = 0;
  while (start < len && text[start] == ' ') ++start;
  std::size_t end = len;
  while (end > start && text[end - 1] == ' ') --end;

  std::size_t n = 0;
  for (std::size_t i = start; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    out[n++] = static_cast<char>(c);
  }
  out[n] = '\0';
  return n;
}

// D[i][j] is the distance between the first i bytes of `a` and the first j
// bytes of `t`; D[i][0] = i, D[0][j] = j, and each later entry is the least of
// a deletion, an insertion and a substitution (free when the bytes agree).
// Only the previous row is needed to build the next one.
int EditDistance(const char* a, std::size_t a_len, const char* t, std::size_t t_len) {
  if (a_len > kGradeMaxText) a_len = kGradeMaxText;
  if (t_len > kGradeMaxText) t_len = kGradeMaxText;

  int row_a[kGradeMaxText + 1];
  int row_b[kGradeMaxText + 1];
  int* prev = row_a;
  int* cur = row_b;
  for (std::size_t j = 0; j <= t_len; ++j) prev[j] = static_cast<int>(j);

  for (std::size_t i = 1; i <= a_len; ++i) {
    cur[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= t_len; ++j) {
      int best = prev[j] + 1;                                 // delete a[i-1]
      if (cur[j - 1] + 1 < best) best = cur[j - 1] + 1;       // insert t[j-1]
      int sub = prev[j - 1] + (a[i - 1] == t[j - 1] ? 0 : 1);  // substitute
      if (sub < best) best = sub;
      cur[j] = best;
    }
    int* swap = prev;
    prev = cur;
    cur = swap;
  }
  return prev[t_len];
}

// Equal sorted byte sequences, tested by counting each byte value: the
// counts of `a` go up, those of `t` down, and all must end at zero.
bool IsAnagram(const char* a, std::size_t a_len, const char* t, std::size_t t_len) {
  if (a_len != t_len) return false;
  long counts[256] = {};
  for (std::size_t i = 0; i < a_len; ++i) {
    ++counts[static_cast<unsigned char>(a[i])];
    --counts[static_cast<unsigned char>(t[i])];
  }
  for (long c : counts) {
    if (c != 0) return false;
  }
  return true;
}

// The shorter text is the pattern and the longer one is searched (the typed
// text is searched when both are as long). Find the pattern's first byte, then
// compare onwards while the bytes agree. On a mismatch the pattern starts over
// at the byte of the searched text where the agreement broke off: the scan
// never goes back to try a start inside the failed match, so AABC is not found
// in AAABCXYZ. Each round matches at least one byte, so the scan ends.
int ContainmentScan(const char* a, std::size_t a_len, const char* t, std::size_t t_len) {
  const char* pattern = a;
  std::size_t n = a_len;
  const char* text = t;
  std::size_t text_len = t_len;
  int sign = 1;
  if (t_len < a_len) {
    pattern = t;
    n = t_len;
    text = a;
    text_len = a_len;
    sign = -1;
  }
  if (n == 0) return 0;

  std::size_t i = 0;
  for (;;) {
    while (i < text_len && text[i] != pattern[0]) ++i;
    if (i == text_len) return 0;
    std::size_t k = 0;
    while (k < n && i < text_len && text[i] == pattern[k]) {
      ++i;
      ++k;
    }
    if (k == n) return 2 * sign;
  }
}

const char* GradeAnswer(const char* accepted, const char* typed) {
  char a_text[kGradeMaxText + 1];
  char t_text[kGradeMaxText + 1];
  const std::size_t a = NormaliseAnswer(accepted, a_text);
  const std::size_t t = NormaliseAnswer(typed, t_text);

  if (t == 0) return kVerdictEmpty;

  // Three bytes or fewer: right or wrong, nothing in between.
  if (a <= 3) {
    return (a == t && std::memcmp(a_text, t_text, a) == 0) ? kVerdictRight : kVerdictWrong;
  }

  const std::size_t d = static_cast<std::size_t>(EditDistance(a_text, a, t_text, t));
  if (d == 0) return kVerdictRight;
  if (IsAnagram(a_text, a, t_text, t)) return kVerdictAnagram;
  if (d == 1) return kVerdictOneEdit;
  if (d == 2) return kVerdictTwoEdits;

  const int r = ContainmentScan(a_text, a, t_text, t);
  if (r == -2) {
    // A piece of the answer: judged by its share of it, and only when the
    // answer has 10 bytes or more.
    if (a <= 9) return kVerdictWrong;
    if (10 * t > 7 * a) return kVerdictTooShort;
    if (2 * t > a) return kVerdictClose;
    return kVerdictWrong;
  }
  if (r == 2) {
    // The whole answer with more around it.
    return t > 4 * a ? kVerdictClose : kVerdictTooLong;
  }

  // Similar texts: the distance must stay under a fifth of the shorter length.
  // A distance of m or more can never pass.
  const std::size_t m = a < t ? a : t;
  return m > 5 * d ? kVerdictIdea : kVerdictWrong;
}

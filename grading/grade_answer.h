#ifndef VELBO_GRADING_GRADE_ANSWER_H
#define VELBO_GRADING_GRADE_ANSWER_H

#include <cstddef>

// Longest text graded, in bytes: a 260-byte text field less its terminator.
// Longer inputs are cut to this length before grading.
constexpr std::size_t kGradeMaxText = 259;

// Grades `typed` against `accepted` (both NUL-terminated Windows-1252 texts, as
// they stand in the quiz and in the box) and returns one of the verdict
// constants of verdicts.h. Pure: no heap memory, no state kept between calls.
// A null pointer reads as the empty text.
const char* GradeAnswer(const char* accepted, const char* typed);

// The steps of GradeAnswer, each usable on its own.

// Reads at most kGradeMaxText bytes of `text` (the cut comes first, as when a
// field is read into a 260-byte buffer), then skips leading spaces (0x20 only),
// folds a-z to A-Z (nothing else changes) and drops trailing spaces. Writes the
// result and a terminator into `out` (which holds kGradeMaxText + 1 bytes) and
// returns its length. A null `text` gives the empty text.
std::size_t NormaliseAnswer(const char* text, char* out);

// Levenshtein distance over bytes of two normalised texts. Lengths above
// kGradeMaxText are cut to it.
int EditDistance(const char* a, std::size_t a_len, const char* t, std::size_t t_len);

// True when both texts hold the same multiset of bytes (same length).
bool IsAnagram(const char* a, std::size_t a_len, const char* t, std::size_t t_len);

// Forward-only containment scan: +2 when the typed text (longer or as long)
// contains the accepted one, -2 when the shorter typed text lies inside the
// accepted one, 0 otherwise. Never moves back in the searched text, so an
// occurrence that begins inside a failed partial match is missed. An empty
// pattern gives 0.
int ContainmentScan(const char* a, std::size_t a_len, const char* t, std::size_t t_len);

#endif

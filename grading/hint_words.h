#ifndef VELBO_GRADING_HINT_WORDS_H
#define VELBO_GRADING_HINT_WORDS_H

#include <cstddef>

// Number of words of an accepted answer as stored, for the word-count hint:
// one more than the separators (space, apostrophe, hyphen), so doubled,
// leading and trailing separators each count a word. A '!' hides the
// character right after it from the count.
int CountHintWords(const char* answer);

// The hint text "en %d mot", with an "s" for a number other than 1, into
// `out` of `size` bytes.
void FormatHint(int words, char* out, std::size_t size);

#endif

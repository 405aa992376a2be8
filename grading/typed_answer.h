#ifndef VELBO_GRADING_TYPED_ANSWER_H
#define VELBO_GRADING_TYPED_ANSWER_H

#include <string>

// Answers typed somewhere other than the player's own box, where a tablet
// puts typographic quotes in place of the ones its keyboard shows.

// The typed text (Windows-1252) with 0x91 and 0x92 (the single typographic
// quotes) turned into ' when the accepted answer (Windows-1252, NUL-ended;
// null reads as empty) holds a ', and 0x93 and 0x94 (the double ones) into "
// when it holds a ". Nothing else changes.
std::string StraightenTypedQuotes(const char* accepted, const std::string& typed);

// What an answer typed in UTF-8 becomes before it is graded against
// `accepted_cp1252`: the bytes a Windows keyboard would have given the
// player (TypedToWindows1252), then its quotes straightened as above.
std::string PrepareTypedAnswer(const char* accepted_cp1252, const std::string& typed_utf8);

#endif

#ifndef VELBO_GRADING_VERDICTS_H
#define VELBO_GRADING_VERDICTS_H

// The verdict texts shown in a box's verdict field. Grading returns one of
// these pointers; scoring, the complete-quiz test and the colouring compare
// field texts against them, so there is exactly one copy of each.
// Windows-1252 bytes: the last-but-one byte of kVerdictIdea is 0xE9.
extern const char kVerdictEmpty[];     // "?"            nothing typed
extern const char kVerdictRight[];     // "BRAVO"
extern const char kVerdictWrong[];     // "FAUX"
extern const char kVerdictAnagram[];   // "Anagramme"
extern const char kVerdictOneEdit[];   // "Quasiment"    one edit away
extern const char kVerdictTwoEdits[];  // "Presque"      two edits away
extern const char kVerdictTooShort[];  // "Trop court"
extern const char kVerdictClose[];     // "Pas loin"
extern const char kVerdictTooLong[];   // "Trop long"
extern const char kVerdictIdea[];      // "y a de l'id\xE9e"

#endif

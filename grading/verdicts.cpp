// The ten verdict texts. Each exists once; every comparison in the program is
// made against these arrays, so their bytes are the program's own words and
// must not change. Windows-1252: 0xE9 is the accented e of "idee".
#include "grading/verdicts.h"

const char kVerdictEmpty[] = "?";
const char kVerdictRight[] = "BRAVO";
const char kVerdictWrong[] = "FAUX";
const char kVerdictAnagram[] = "Anagramme";
const char kVerdictOneEdit[] = "Quasiment";
const char kVerdictTwoEdits[] = "Presque";
const char kVerdictTooShort[] = "Trop court";
const char kVerdictClose[] = "Pas loin";
const char kVerdictTooLong[] = "Trop long";
// Split literal: "\xE9" followed directly by "e" would read as one hex escape.
const char kVerdictIdea[] = "y a de l'id\xE9" "e";

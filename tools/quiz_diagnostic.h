#ifndef VELBO_TOOLS_QUIZ_DIAGNOSTIC_H
#define VELBO_TOOLS_QUIZ_DIAGNOSTIC_H

#include <string>
#include <vector>

// What reading and checking a quiz find wrong, as records: velbo-pack prints
// them as lines ("quiz.toml:12: warning: question 3: ..."), the Atelier lists
// them in French and selects the field each one names.

enum class Severity { kError, kWarning };

// The part of the quiz a diagnostic is about.
enum class QuizField {
  kNone,  // the quiz as a whole, or a key that is not a field
  kTitle,
  kAuthor,
  kExplanation,
  kLayout,
  kNotes,
  kColour,
  kAnswerLabels,
  kCode,  // `index` says which, from 1
  kText,
  kAnswer,
  kAnswer2,
  kNote,
  kPicture,
  kAnswerPicture,
  kClip,
};

// Each problem has one message; the comments show the English one, where
// {f} is the field's key and {0} to {3} the diagnostic's arguments.
enum class Problem {
  // Reading the source: what cannot be read, or cannot be held as written.
  kSourceUnreadable,     // cannot be read
  kSyntax,               // {0}: the TOML reader's own words
  kNotUtf8,              // holds bytes that are not UTF-8: save it as UTF-8
  kMisplacedCharacter,   // {0} cannot stand here: outside quotes, keys are ...
  kUnknownKey,           // unknown key {0}: did you mean {1}?
  kNotText,              // {f} must be a text
  kNoWindows1252,        // {f} holds {0}, which has no Windows-1252 byte
  kNotFileName,          // {f} must be a file name
  kBadChoice,            // {f} must be one of {0}
  kBadColour,            // colour must be written "#RRGGBB", ...
  kClipWrongLayout,      // clip is only for the audio and video layouts
  kClipTwice,            // give the clip as clip or as picture, not both
  kQuestionNotList,      // question must be a list of [[question]] tables
  kQuestionNotTable,     // each question must be a [[question]] table
  kCodesNotList,         // codes must be a list of texts
  kAnswerLabelsNotPair,  // answer_labels must be a list of two texts
  // Checking the quiz against what a player holds and shows.
  kNoQuestion,              // the quiz has no question
  kTooManyQuestions,        // the quiz has {0} questions; a player holds at most 96
  kTooManyCodes,            // there are more codes ({0}) than questions ({1}): ...
  kTextTooLong,             // {f} is {0} bytes long; at most 259 fit
  kForbiddenCharacter,      // {f} holds a '|', a line break or a NUL, ...
  kCodeNotOneLine,          // {f} must be one line of at most 259 bytes
  kEmptyAnswer,             // {f} is empty: nothing a player types can be right
  kAnswer2InTextLayout,     // answer2: the text layout has one answer per question; ...
  kGridAnswerTooLong,       // {f} is {0} characters long; ... at most 128
  kShortAnswer,             // {f} "{0}" has three characters or fewer: ...
  kAnswerSpace,             // {f} "{0}" begins or ends with a space, ...
  kAccentedCapital,         // {f} "{0}" begins with the accented capital {1}: ... "{2}" gets "{3}"
  kFileUnreadable,          // {f} {0} cannot be read
  kNotPicture,              // {f} {0} is not a JPEG, GIF, BMP or PNG picture
  kPngAnswerPicture,        // {f} {0} is a PNG; an answer picture must be ...
  kClipUnnamed,             // clip {0} is not a clip the player can name: ...
  kFileCutShort,            // {f} {0} is cut short ({1}): ...
  kFileDamaged,             // {f} {0} is damaged ({1}): ...
  kNoPicture,               // picture is missing: the player shows an empty frame
  kNoClip,                  // clip is missing: its play button plays nothing
  kLargePicture,            // {f} {0} is {1} x {2} pixels; the player shrinks it ...
  kSidewaysPicture,         // {f} {0} is stored turned (EXIF orientation {1}): ...
  kTransparentPicture,      // {f} {0} has transparent parts, which the player shows black
  kNoteNotShown,            // note is left out: this quiz's notes kind shows no notes
  kAnswerPictureNotShown,   // answer_picture is packed but not shown: notes must be ...
  kAnswerPictureInMedia,    // answer_picture is packed but not shown: the audio and video ...
  kPictureInTextLayout,     // {f} is packed but not shown: the text layout ...
  kBlockTooLong,            // the {0} come to {1} bytes; a player reads at most {2}: ...
  kBlockPacksTooLarge,      // the {0} pack to more than {1} bytes, ...
};

struct Diagnostic {
  Severity severity = Severity::kError;
  Problem problem = Problem::kSyntax;
  int line = 0;      // in the source, from 1; 0 when it has none
  int question = 0;  // from 1; 0 for the quiz as a whole
  QuizField field = QuizField::kNone;
  int index = 0;     // the code's number, for QuizField::kCode
  std::vector<std::string> args;  // UTF-8
};

enum class Language { kEnglish, kFrench };

// The message alone, e.g. "answer is missing" or "la réponse manque" (UTF-8).
std::string DiagnosticMessage(const Diagnostic& diagnostic, Language language);

// The line velbo-pack prints: "quiz.toml:12: warning: question 3: message",
// the line left out when it is 0, the question when it is 0.
std::string FormatDiagnostic(const Diagnostic& diagnostic, const std::string& path);

// The field's name in French for the Atelier's list, e.g. "Réponse 2",
// "Code 3"; "" for QuizField::kNone (UTF-8).
std::string FieldLabel(QuizField field, int index);

bool HasErrors(const std::vector<Diagnostic>& diagnostics);

// True for the problems that leave nothing of the source to check or edit:
// the file cannot be read, is not UTF-8, or is not TOML.
bool IsFatalReadProblem(Problem problem);

// The known key nearest to `key` by edit distance (the first of the nearest
// ones in `known`), e.g. "colour" for "color".
std::string NearestKey(const std::string& key, const std::vector<std::string>& known);

#endif

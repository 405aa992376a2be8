/*
 * Turns Diagnostics into text. kMessages gives each Problem one English and one French pattern,
 * and kFieldNames gives each QuizField its source key and French label. DiagnosticMessage finds
 * the pattern by a linear search, and Fill puts the field name and the arguments into it.
 * FormatDiagnostic adds the path, line, severity and question in front for velbo-pack's output.
 * HasErrors, IsFatalReadProblem and NearestKey are small helpers used around the reading and
 * checking of a source.
 */
#include "tools/quiz_diagnostic.h"

#include <algorithm>
#include <cctype>

#include "grading/grade_answer.h"
#include "utils/text_encoding.h"

namespace {

// One message per problem, in English (UTF-8) and in French (Windows-1252,
// as the Atelier's other texts). {f} stands for the field, {0}..{2} for the
// arguments.
struct Messages {
  Problem problem;
  // A pattern need not use every argument: several French patterns leave out {1}, which the
  // English one shows.
  const char* english;
  const char* french;
};

// Searched linearly by problem: for a problem listed twice, only the first row is used, and one
// with no row gives an empty message. Literals such as "\xE9" "crit" are split because a hex
// escape runs on through every following hex digit, so writing \xE9crit would take the 'c' into
// the escape.
constexpr Messages kMessages[] = {
    {Problem::kSourceUnreadable, "cannot be read", "le fichier ne peut pas \xEAtre lu"},
    {Problem::kSyntax, "{0}", "le fichier n'est pas un quiz bien \xE9" "crit : {0}"},
    {Problem::kNotUtf8, "holds bytes that are not UTF-8: save the file as UTF-8",
     "le fichier contient des octets qui ne sont pas de l'UTF-8 : enregistrez-le en UTF-8"},
    {Problem::kMisplacedCharacter,
     "{0} cannot stand here: outside quotes, keys are written in plain letters (a-z, 0-9, _ and "
     "-), and accented letters go in texts between quotes",
     "{0} ne peut pas \xEAtre ici : hors des guillemets, les cl\xE9s s'\xE9" "crivent sans accents "
     "(a-z, 0-9, _ et -), et les lettres accentu\xE9" "es vont dans les textes entre guillemets"},
    {Problem::kUnknownKey, "unknown key {0}: did you mean {1}?",
     "cl\xE9 inconnue {0} : vouliez-vous dire {1} ? L'Atelier ne la reprend pas"},
    {Problem::kNotText, "{f} must be a text", "{f} doit \xEAtre un texte"},
    {Problem::kNoWindows1252, "{f} holds {0}, which has no Windows-1252 byte",
     "{f} contient {0}, un caract\xE8re que le lecteur ne sait pas afficher (l'Atelier l'a "
     "remplac\xE9 par un point d'interrogation)"},
    {Problem::kNotFileName, "{f} must be a file name", "{f} doit \xEAtre un nom de fichier"},
    {Problem::kBadChoice, "{f} must be one of {0}", "{f} doit \xEAtre l'un de {0}"},
    {Problem::kBadColour, "colour must be written \"#RRGGBB\", e.g. \"#5A5F96\"",
     "la couleur s'\xE9" "crit \"#RRVVBB\", par exemple \"#5A5F96\""},
    {Problem::kClipWrongLayout, "clip is only for the audio and video layouts",
     "un extrait ne va que dans les dispositions sons et vid\xE9os"},
    {Problem::kClipTwice, "give the clip as clip or as picture, not both",
     "l'extrait est donn\xE9 deux fois (clip et picture)"},
    {Problem::kQuestionNotList, "question must be a list of [[question]] tables",
     "les questions doivent \xEAtre des tables [[question]]"},
    {Problem::kQuestionNotTable, "each question must be a [[question]] table",
     "chaque question doit \xEAtre une table [[question]]"},
    {Problem::kCodesNotList, "codes must be a list of texts",
     "les codes doivent \xEAtre une liste de textes"},
    {Problem::kAnswerLabelsNotPair, "answer_labels must be a list of two texts",
     "les libell\xE9s des r\xE9ponses doivent \xEAtre deux textes"},
    {Problem::kNoQuestion, "the quiz has no question", "le quiz n'a aucune question"},
    {Problem::kTooManyQuestions, "the quiz has {0} questions; a player holds at most 96",
     "le quiz a {0} questions ; un lecteur en tient 96 au plus"},
    {Problem::kTooManyCodes, "there are more codes ({0}) than questions ({1}): at most one per question",
     "il y a plus de codes ({0}) que de questions ({1}) : un code par question au plus"},
    {Problem::kTextTooLong, "{f} is {0} bytes long; at most 259 fit",
     "{f} fait {0} caract\xE8res ; le lecteur en garde 259 au plus"},
    {Problem::kForbiddenCharacter,
     "{f} holds a '|', a line break or a NUL, which the player cannot keep",
     "{f} contient un '|' ou un retour \xE0 la ligne, que le lecteur ne garde pas"},
    {Problem::kCodeNotOneLine, "{f} must be one line of at most 259 bytes",
     "{f} doit tenir sur une ligne de 259 caract\xE8res au plus"},
    {Problem::kEmptyAnswer, "{f} is empty: nothing a player types can be right",
     "{f} est vide : rien de ce qu'un joueur tapera ne sera juste"},
    {Problem::kAnswer2InTextLayout,
     "answer2: the text layout has one answer per question; give two answers in the pictures, "
     "audio or video layout",
     "la disposition texte n'a qu'une r\xE9ponse par question ; deux r\xE9ponses demandent la "
     "disposition images, sons ou vid\xE9os"},
    {Problem::kGridAnswerTooLong,
     "{f} is {0} characters long; the answer boxes of this layout take at most 128",
     "{f} fait {0} caract\xE8res ; les cases de r\xE9ponse de cette disposition en prennent 128 "
     "au plus"},
    {Problem::kShortAnswer,
     "{f} \"{0}\" has three characters or fewer: the player only says right or wrong to it",
     "{f} \xAB {0} \xBB a trois caract\xE8res ou moins : le lecteur ne dira que juste ou faux"},
    {Problem::kAnswerSpace, "{f} \"{0}\" begins or ends with a space, which players must type too",
     "{f} \xAB {0} \xBB commence ou finit par une espace, que les joueurs devront taper aussi"},
    {Problem::kAccentedCapital,
     "{f} \"{0}\" has the accented capital {1}: a player who types it in lower case (\"{2}\") "
     "gets \"{3}\"",
     "{f} \xAB {0} \xBB contient la majuscule accentu\xE9" "e {1} : un joueur qui tape la r\xE9ponse "
     "en minuscules (\xAB {2} \xBB) obtient \xAB {3} \xBB"},
    {Problem::kFileUnreadable, "{f} {0} cannot be read",
     "{f} : le fichier {0} ne peut pas \xEAtre lu"},
    {Problem::kNotPicture, "{f} {0} is not a JPEG, GIF, BMP or PNG picture",
     "{f} : le fichier {0} n'est pas une image JPEG, GIF, BMP ou PNG"},
    {Problem::kPngAnswerPicture,
     "{f} {0} is a PNG; an answer picture must be a JPEG, GIF or BMP (convert it first)",
     "{f} : {0} est un PNG ; une image de r\xE9ponse doit \xEAtre un JPEG, un GIF ou un BMP "
     "(double-clic : en faire une copie JPEG)"},
    {Problem::kClipUnnamed,
     "clip {0} is not a clip the player can name: it must be a WAV, AVI, WMV or MPEG file, or an "
     "MP3 that starts with an ID3 tag or an MPEG-2 Layer III frame (22.05, 24 or 16 kHz)",
     "{f} : {0} n'est pas un extrait que le lecteur sait jouer : il faut un fichier WAV, AVI, WMV "
     "ou MPEG, ou un MP3 qui commence par une balise ID3 ou par une trame MPEG-2 Layer III "
     "(22,05, 24 ou 16 kHz)"},
    {Problem::kFileCutShort,
     "{f} {0} is cut short ({1}): the player cannot show or play it whole",
     "{f} : le fichier {0} est incomplet, coup\xE9 avant sa fin : le lecteur ne pourrait pas le "
     "montrer ou le jouer en entier"},
    {Problem::kFileDamaged,
     "{f} {0} is damaged ({1}): the player cannot show or play it whole",
     "{f} : le fichier {0} est ab\xEEm\xE9 : le lecteur ne pourrait pas le montrer ou le jouer en "
     "entier"},
    {Problem::kNoPicture, "picture is missing: the player shows an empty frame for this question",
     "l'image manque : le lecteur montre un cadre vide pour cette question"},
    {Problem::kNoClip, "clip is missing: the question's play button plays nothing",
     "l'extrait manque : le bouton de lecture de cette question ne joue rien"},
    {Problem::kLargePicture,
     "{f} {0} is {1} x {2} pixels; the player shrinks it into 260 x 260, so a smaller file would do",
     "{f} : {0} fait {1} x {2} pixels ; le lecteur la r\xE9" "duit pour tenir dans 260 x 260, un "
     "fichier plus petit suffirait (double-clic : en faire une copie r\xE9" "duite)"},
    {Problem::kSidewaysPicture,
     "{f} {0} is stored turned (EXIF orientation {1}): the player shows it as stored, on its side or "
     "upside down",
     "{f} : {0} est enregistr\xE9" "e tourn\xE9" "e (orientation EXIF {1}) : le lecteur la montre "
     "telle quelle, couch\xE9" "e ou \xE0 l'envers (double-clic : en faire une copie redress\xE9" "e)"},
    {Problem::kTransparentPicture, "{f} {0} has transparent parts, which the player shows black",
     "{f} : {0} a des parties transparentes, que le lecteur montre en noir (double-clic : la poser "
     "sur la couleur du quiz)"},
    {Problem::kNoteNotShown, "note is left out: this quiz's notes kind shows no notes",
     "la note est laiss\xE9" "e de c\xF4t\xE9 : le choix de notes de ce quiz n'en montre aucune"},
    {Problem::kAnswerPictureNotShown,
     "answer_picture is packed but not shown: notes must be \"answer-picture\" or "
     "\"note-and-answer-picture\"",
     "l'image de r\xE9ponse n'est jamais montr\xE9" "e : choisissez des notes avec image de "
     "r\xE9ponse"},
    {Problem::kAnswerPictureInMedia,
     "answer_picture is packed but not shown: the audio and video layouts show the clip in the "
     "question's frame, never an answer picture",
     "l'image de r\xE9ponse n'est jamais montr\xE9" "e : les dispositions sons et vid\xE9os "
     "montrent l'extrait dans le cadre de la question"},
    {Problem::kPictureInTextLayout,
     "{f} is packed but not shown: the text layout shows no pictures",
     "{f} n'est jamais montr\xE9" "e : la disposition texte ne montre pas d'images"},
    {Problem::kBlockTooLong, "the {0} come to {1} bytes; a player reads at most {2}: shorten them",
     "les textes font {1} octets ; un lecteur en lit {2} au plus : raccourcissez-les"},
    {Problem::kBlockPacksTooLarge,
     "the {0} pack to more than {1} bytes, more than a player reads: shorten them",
     "les textes compress\xE9s d\xE9passent {1} octets, plus qu'un lecteur n'en lit : "
     "raccourcissez-les"},
};

// Each field's key as an author writes it in a source, and its label in
// French (Windows-1252); codes add their number to both.
struct FieldNames {
  QuizField field;
  const char* key;
  const char* french;
};

// kNone has an empty key and label, so the messages of quiz-wide problems get an empty {f}; a
// field missing from this table gets "" too.
constexpr FieldNames kFieldNames[] = {
    {QuizField::kNone, "", ""},
    {QuizField::kTitle, "title", "Titre"},
    {QuizField::kAuthor, "author", "Auteur"},
    {QuizField::kExplanation, "explanation", "Consigne"},
    {QuizField::kLayout, "layout", "Disposition"},
    {QuizField::kNotes, "notes", "Notes"},
    {QuizField::kColour, "colour", "Couleur"},
    {QuizField::kAnswerLabels, "answer_labels", "Libell\xE9s des r\xE9ponses"},
    {QuizField::kCode, "code", "Code"},
    {QuizField::kText, "text", "\xC9nonc\xE9"},
    {QuizField::kAnswer, "answer", "R\xE9ponse 1"},
    {QuizField::kAnswer2, "answer2", "R\xE9ponse 2"},
    {QuizField::kNote, "note", "Note"},
    {QuizField::kPicture, "picture", "Image"},
    {QuizField::kAnswerPicture, "answer_picture", "Image de r\xE9ponse"},
    {QuizField::kClip, "clip", "Extrait"},
};

// Linear search; only a code appends its index, e.g. code 3 gives "code 3" or "Code 3", and the
// index of any other field is ignored.
std::string FieldName(QuizField field, int index, bool french) {
  for (const FieldNames& names : kFieldNames) {
    if (names.field != field) continue;
    const std::string name = french ? names.french : names.key;
    return field == QuizField::kCode ? name + " " + std::to_string(index) : name;
  }
  return "";
}

std::string FieldKey(QuizField field, int index) { return FieldName(field, index, false); }
std::string FrenchField(QuizField field, int index) { return FieldName(field, index, true); }

// Recognises {f} and {0} to {3}; any other brace is copied as it is. Because p[1] is checked
// before p[2], a pattern ending in "{" stops reading at its NUL.
std::string Fill(const char* pattern, const std::string& field, const std::vector<std::string>& args) {
  std::string out;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (p[0] == '{' && p[1] == 'f' && p[2] == '}') {
      out += field;
      // Together with the loop's ++p, this skips all three characters of the placeholder.
      p += 2;
    } else if (p[0] == '{' && p[1] >= '0' && p[1] <= '3' && p[2] == '}') {
      const std::size_t i = static_cast<std::size_t>(p[1] - '0');
      // An argument the diagnostic does not have gives nothing; e.g. "{f} is {0} bytes long" with
      // field "title" and args {"300"} gives "title is 300 bytes long".
      if (i < args.size()) out += args[i];
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

std::string DiagnosticMessage(const Diagnostic& d, Language language) {
  for (const Messages& m : kMessages) {
    if (m.problem != d.problem) continue;
    // Any language other than kEnglish takes the French path below.
    if (language == Language::kEnglish) return Fill(m.english, FieldKey(d.field, d.index), d.args);
    // French patterns are Windows-1252 and the arguments UTF-8: fill the
    // pattern converted first.
    std::string field = FrenchField(d.field, d.index);
    // The label is lowered because it usually stands inside a sentence; the message's first letter
    // is raised again two lines down.
    if (!field.empty()) field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    // Pattern and label are converted before filling: converting the filled message afterwards
    // would convert the UTF-8 arguments a second time.
    std::string message = Fill(Windows1252ToUtf8(m.french).c_str(), Windows1252ToUtf8(field), d.args);
    // Only an ASCII a to z is raised, e.g. "titre doit..." becomes "Titre doit..."; a message
    // starting with an accented letter or a guillemet stays as it is.
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 'a' + 'A');
    return message;
  }
  // A problem with no row in kMessages.
  return std::string();
}

std::string FormatDiagnostic(const Diagnostic& d, const std::string& path) {
  // Gives "PATH:12: warning: question 3: message"; a line or question of 0 or less is left out,
  // and errors carry no tag.
  std::string out = path;
  if (d.line > 0) out += ":" + std::to_string(d.line);
  out += ": ";
  if (d.severity == Severity::kWarning) out += "warning: ";
  if (d.question > 0) out += "question " + std::to_string(d.question) + ": ";
  return out + DiagnosticMessage(d, Language::kEnglish);
}

std::string FieldLabel(QuizField field, int index) {
  // The French label as it stands in the table, capital kept, converted to UTF-8.
  return Windows1252ToUtf8(FrenchField(field, index));
}

bool HasErrors(const std::vector<Diagnostic>& diagnostics) {
  // True as soon as one diagnostic is an error; false for an empty vector.
  return std::any_of(diagnostics.begin(), diagnostics.end(),
                     [](const Diagnostic& d) { return d.severity == Severity::kError; });
}

bool IsFatalReadProblem(Problem problem) {
  // Each of these means the source could not be taken in at all; DiagnoseQuizSource then checks
  // nothing further.
  return problem == Problem::kSourceUnreadable || problem == Problem::kSyntax ||
         problem == Problem::kMisplacedCharacter || problem == Problem::kNotUtf8;
}

std::string NearestKey(const std::string& key, const std::vector<std::string>& known) {
  std::string best;
  // -1 stands for no candidate seen yet.
  int best_distance = -1;
  for (const std::string& candidate : known) {
    const int distance = EditDistance(key.data(), key.size(), candidate.data(), candidate.size());
    // The strict < keeps the earliest candidate on a tie; an empty `known` gives "".
    if (best_distance < 0 || distance < best_distance) {
      best_distance = distance;
      best = candidate;
    }
  }
  return best;
}

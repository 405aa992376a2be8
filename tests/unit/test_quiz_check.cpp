// What the packing tool refuses and what it only warns about, each with the
// message an author sees: the source file, the line, the question.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "package/lzw_decode.h"
#include "page/page_layout.h"
#include "tools/file_bytes.h"
#include "tools/quiz_check.h"
#include "tools/quiz_source.h"
#include "test_files.h"
#include "test_photos.h"

namespace {

namespace fs = std::filesystem;

// A folder holding a quiz source and the files it names.
class QuizCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_files::FreshTestFolder("quiz_check_");
    // Each file written here is named by some quiz below: small.gif at 64 x 48 fits the 260 x 260
    // box and draws no warning, while huge.gif (1024 x 768) and tall.gif (16 x 528) each pass the
    // box on at least one side and draw the "smaller file would do" warning.
    Write("small.gif", test_files::Gif(64, 48));
    Write("huge.gif", test_files::Gif(1024, 768));
    Write("tall.gif", test_files::Gif(16, 528));
    Write("flag.png", test_files::DataBytes("picture.png"));
    // tone.wav gives the audio cases a clip the player can name, while notes.txt below is neither
    // a picture nor a clip, so it triggers both file-kind errors.
    Write("tone.wav", test_files::DataBytes("clip.wav"));
    Write("notes.txt", "do re mi fa sol");
    // A camera's portrait, stored on its side; a logo with a see-through
    // background.
    Write("portrait.jpg", Text(test_photos::WithSegment(
                              test_photos::Jpeg(test_photos::Filled(64, 48, {200, 80, 40})),
                              test_photos::App1Exif(test_photos::OrientationTiff(6, false)))));
    // The fourth channel value 0 makes every pixel see-through, which is what draws the
    // "transparent parts" warning for logo.png.
    Write("logo.png", Text(test_photos::Png(test_photos::Filled(64, 48, {10, 20, 30, 0}))));
  }
  // Removing the whole folder keeps one test's quiz.toml and pictures from leaking into the next,
  // since SetUp makes a fresh one each time.
  void TearDown() override { fs::remove_all(dir_); }

  // Converts the byte vectors that test_photos builds into the string form Write takes.
  static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

  void Write(const std::string& name, const std::string& bytes) {
    // ASSERT_TRUE in a void helper only returns from Write, so a failed write is reported but the
    // calling test goes on.
    ASSERT_TRUE(WriteFileBytes((dir_ / name).string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  }

  // Reads and checks `toml` as quiz.toml in the folder: the first error, or
  // "" with the warnings in `warnings`.
  std::string Check(const std::string& toml, std::vector<std::string>* warnings) {
    // Each call overwrites quiz.toml in the same folder, so the cases of one loop share the
    // pictures from SetUp and differ only in the source text.
    Write("quiz.toml", toml);
    QuizSource quiz;
    std::string error;
    // A reading failure is returned before CheckQuiz runs, so each case sees the first error of
    // whichever stage fails first, and warnings come only from a source that both reads and
    // checks.
    if (!ReadQuizSource((dir_ / "quiz.toml").string(), &quiz, &error)) return error;
    if (!CheckQuiz(quiz, "quiz.toml", true, warnings, &error)) return error;
    return "";
  }

  fs::path dir_;
};

const std::string kPictures = "layout = \"pictures\"\nnotes = \"answer-picture\"\n";

TEST_F(QuizCheckTest, EachErrorOnceWithItsMessage) {
  const std::string one = "[[question]]\nanswer = \"Paris\"\n";
  const struct {
    const char* what;
    std::string toml;
    std::string message;  // the message ends with this
  } cases[] = {
      {"more than 96 questions", [&] {
         std::string t;
         for (int i = 0; i < 97; ++i) t += one;
         return t;
       }(),
       "quiz.toml:193: the quiz has 97 questions; a player holds at most 96"},
      {"no question", "title = \"Vide\"\n", "quiz.toml: the quiz has no question"},
      {"more codes than questions", "codes = [\"UN\", \"DEUX\"]\n" + one,
       "quiz.toml:1: there are more codes (2) than questions (1): at most one per question"},
      {"an empty answer", "[[question]]\nanswer = \"  \"\n",
       "quiz.toml:2: question 1: answer is empty: nothing a player types can be right"},
      {"a missing answer", "[[question]]\ntext = \"Capitale ?\"\n",
       "quiz.toml:1: question 1: answer is empty: nothing a player types can be right"},
      {"a second answer on some questions only",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"small.gif\"\n"
                   "[[question]]\nanswer = \"Rome\"\nanswer2 = \"Italie\"\npicture = \"small.gif\"\n",
       "quiz.toml:3: question 1: answer2 is empty: nothing a player types can be right"},
      {"a text over 259 bytes", "title = \"" + std::string(200, 'a') + "\xC3\xA9" + std::string(59, 'b') + "\"\n" + one,
       "quiz.toml:1: title is 260 bytes long; at most 259 fit"},
      {"a '|' in a text", one + "text = \"Paris | Lyon\"\n",
       "quiz.toml:3: question 1: text holds a '|', a line break or a NUL, which the player cannot keep"},
      {"a line break in a note", "notes = \"note\"\n" + one + "note = \"deux\\nlignes\"\n",
       "quiz.toml:4: question 1: note holds a '|', a line break or a NUL, which the player cannot keep"},
      {"a NUL in an answer", "[[question]]\nanswer = \"Pa\\u0000ris\"\n",
       "quiz.toml:2: question 1: answer holds a '|', a line break or a NUL, which the player cannot keep"},
      {"a code with a line break", "codes = [\"UN\", \"DE\\rUX\"]\n" + one + one,
       "quiz.toml:1: code 2 must be one line of at most 259 bytes"},
      {"a character with no Windows-1252 byte", "[[question]]\nanswer = \"\xE2\x9C\x93\"\n",
       "quiz.toml:2: question 1: answer holds U+2713 '\xE2\x9C\x93', which has no Windows-1252 byte"},
      {"a grid answer over 128 characters",
       kPictures + "[[question]]\nanswer = \"" + std::string(129, 'x') + "\"\n",
       "quiz.toml:4: question 1: answer is 129 characters long; the answer boxes of this layout take at most 128"},
      {"two answers in the text layout", "[[question]]\nanswer = \"Paris\"\nanswer2 = \"France\"\n",
       "quiz.toml:3: question 1: answer2: the text layout has one answer per question; give two "
       "answers in the pictures, audio or video layout"},
      {"a missing picture", kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"missing.jpg\"\n",
       "missing.jpg cannot be read"},
      {"a picture of no kind the player shows",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"notes.txt\"\n",
       "notes.txt is not a JPEG, GIF, BMP or PNG picture"},
      {"a clip the player cannot name",
       "layout = \"audio\"\n[[question]]\nanswer = \"Paris\"\nclip = \"notes.txt\"\n",
       "notes.txt is not a clip the player can name: it must be a WAV, AVI, WMV or MPEG file, or an "
       "MP3 that starts with an ID3 tag or an MPEG-2 Layer III frame (22.05, 24 or 16 kHz)"},
      {"an unknown layout", "layout = \"grille\"\n" + one,
       "quiz.toml:1: layout must be one of \"text\", \"pictures\", \"audio\", \"video\""},
  };
  // Every case is expected to fail with exactly the message given; only its end is compared, so
  // messages whose start is a path or prefix not spelled out here still match.
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    const std::string error = Check(c.toml, &warnings);
    // Guards the substr below: if the error were shorter than the expected text, the size
    // difference would wrap around and substr would throw instead of reporting a failed check.
    ASSERT_GE(error.size(), c.message.size()) << c.what << ": " << error;
    EXPECT_EQ(error.substr(error.size() - c.message.size()), c.message) << c.what;
  }
  // The clip message says what the player would do with it.
  std::vector<std::string> warnings;
  // The source lines are layout 1, header 2, answer 3, clip 4, so the full message must start with
  // the clip's own line and question number.
  EXPECT_NE(Check("layout = \"audio\"\n[[question]]\nanswer = \"Paris\"\nclip = \"notes.txt\"\n", &warnings)
                .find("quiz.toml:4: question 1: clip"),
            std::string::npos);
}

// Every case here must read and check without error and give exactly one warning, so a case that
// also set off a second warning would fail the size check.
TEST_F(QuizCheckTest, EachWarningOnceWithItsMessage) {
  const struct {
    const char* what;
    std::string toml;
    std::string warning;
  } cases[] = {
      {"an answer of three characters", "[[question]]\nanswer = \"Oui\"\n",
       "quiz.toml:2: warning: question 1: answer \"Oui\" has three characters or fewer: the player "
       "only says right or wrong to it"},
      {"a second answer of one character",
       kPictures + "[[question]]\nanswer = \"Paris\"\nanswer2 = \"\xC3\xA8\"\npicture = \"small.gif\"\n",
       "quiz.toml:5: warning: question 1: answer2 \"\xC3\xA8\" has three characters or fewer: the "
       "player only says right or wrong to it"},
      {"an accented capital a pupil types in small letters",
       "[[question]]\nanswer = \"Saint-\xC3\x89tienne\"\n",
       "quiz.toml:2: warning: question 1: answer \"Saint-\xC3\x89tienne\" has the accented capital \xC3\x89: "
       "a player who types it in lower case (\"saint-\xC3\xA9tienne\") gets \"Quasiment\""},
      {"a question of the pictures layout with no picture", kPictures + "[[question]]\nanswer = \"Paris\"\n",
       "quiz.toml:3: warning: question 1: picture is missing: the player shows an empty frame for this question"},
      {"a question of the audio layout with no clip", "layout = \"audio\"\n[[question]]\nanswer = \"Paris\"\n",
       "quiz.toml:2: warning: question 1: clip is missing: the question's play button plays nothing"},
      {"a leading space", "[[question]]\nanswer = \" Paris\"\n",
       "quiz.toml:2: warning: question 1: answer \" Paris\" begins or ends with a space, which players must type too"},
      {"a trailing space", "[[question]]\nanswer = \"Paris \"\n",
       "quiz.toml:2: warning: question 1: answer \"Paris \" begins or ends with a space, which players must type too"},
      {"a picture much wider than the box",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"huge.gif\"\n",
       "huge.gif is 1024 x 768 pixels; the player shrinks it into 260 x 260, so a smaller file would do"},
      {"an answer picture much taller than the box",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"small.gif\"\nanswer_picture = \"tall.gif\"\n",
       "tall.gif is 16 x 528 pixels; the player shrinks it into 260 x 260, so a smaller file would do"},
      {"a photo its camera stored on its side",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"portrait.jpg\"\n",
       "quiz.toml:5: warning: question 1: picture portrait.jpg is stored turned (EXIF orientation 6): the "
       "player shows it as stored, on its side or upside down"},
      {"a picture with transparent parts",
       kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"logo.png\"\n",
       "logo.png has transparent parts, which the player shows black"},
      {"a note the notes kind never shows", "[[question]]\nanswer = \"Paris\"\nnote = \"Capitale\"\n",
       "quiz.toml:3: warning: question 1: note is left out: this quiz's notes kind shows no notes"},
      {"an answer picture never shown",
       "layout = \"pictures\"\n[[question]]\nanswer = \"Paris\"\npicture = \"small.gif\"\n"
       "answer_picture = \"small.gif\"\n",
       "quiz.toml:5: warning: question 1: answer_picture is packed but not shown: notes must be "
       "\"answer-picture\" or \"note-and-answer-picture\""},
      {"an answer picture in the audio layout, whose frame holds the clip",
       "layout = \"audio\"\nnotes = \"answer-picture\"\n[[question]]\nanswer = \"Paris\"\n"
       "clip = \"tone.wav\"\nanswer_picture = \"small.gif\"\n",
       "quiz.toml:6: warning: question 1: answer_picture is packed but not shown: the audio and "
       "video layouts show the clip in the question's frame, never an answer picture"},
      {"an answer picture in the text layout",
       "notes = \"answer-picture\"\n[[question]]\nanswer = \"Paris\"\nanswer_picture = \"small.gif\"\n",
       "quiz.toml:4: warning: question 1: answer_picture is packed but not shown: the text layout shows no pictures"},
      {"a picture in the text layout", "[[question]]\nanswer = \"Paris\"\npicture = \"small.gif\"\n",
       "quiz.toml:3: warning: question 1: picture is packed but not shown: the text layout shows no pictures"},
  };
  // The same suffix comparison as for errors, after checking that the source passes and that
  // exactly one warning came out.
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(Check(c.toml, &warnings), "") << c.what;
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    const std::string& w = warnings[0];
    // Keeps substr from throwing when the warning is shorter than the expected ending.
    ASSERT_GE(w.size(), c.warning.size()) << c.what << ": " << w;
    EXPECT_EQ(w.substr(w.size() - c.warning.size()), c.warning) << c.what;
  }
  // An accented capital the grader takes in small letters, or a short
  // answer where every mistake is "FAUX", says what the grader really says.
  std::vector<std::string> warnings;
  // The three-character answer draws the short-answer warning first and the accented-capital
  // warning second; the second must name "FAUX" rather than "Quasiment", since with so short an
  // answer every mistake gets that.
  EXPECT_EQ(Check("[[question]]\nanswer = \"\xC3\x8Ele\"\n", &warnings), "");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1].find("(\"\xC3\xAEle\") gets \"FAUX\""), std::string::npos) << warnings[1];

  // What the player shows well passes without a word.
  warnings.clear();
  // A PNG as the question picture and a GIF as answer picture under notes "answer-picture", both
  // within 260 x 260, must give no warning at all.
  EXPECT_EQ(Check(kPictures + "[[question]]\nanswer = \"Paris\"\npicture = \"flag.png\"\n"
                              "answer_picture = \"small.gif\"\n"
                              "[[question]]\nanswer = \"Lyon\"\npicture = \"small.gif\"\n",
                  &warnings),
            "");
  // The streamed warnings[0] is only evaluated when the expectation fails, that is when the vector
  // is not empty, so it never reads past the end.
  EXPECT_TRUE(warnings.empty()) << warnings[0];
}

// The tool holds grid answers to what the page's answer boxes take.
static_assert(kGridAnswerMaxLength == static_cast<std::size_t>(kGridAnswerLimit),
              "the tool checks grid answers against the answer boxes' limit");

// Reading and checking go on past each problem: one pass lists them all,
// each with its line, question and field, in English for velbo-pack and in
// French for the Atelier.
TEST_F(QuizCheckTest, EveryProblemOfASourceInOnePass) {
  // The source packs in one problem of each stage: an unknown key, a character with no
  // Windows-1252 byte, a value of the wrong type, two unreadable pictures and a PNG answer
  // picture, with the line numbers marked at the right.
  Write("quiz.toml",
        "titel = \"Capitales\"\n"                                   // 1
        "layout = \"pictures\"\n"                                   // 2
        "[[question]]\nanswer = \"Paris\"\npicture = \"a.jpg\"\n"     // 3-5
        "[[question]]\nanswer = \"\u2713\"\npicture = \"b.jpg\"\n"    // 6-8
        "answer_picture = \"flag.png\"\n"                            // 9
        "[[question]]\nanswer = \"Nice\"\ntext = 3\n");               // 10-12
  QuizSource quiz;
  std::vector<Diagnostic> found;
  // The call reports failure because errors were found, yet it still fills `found` with every
  // problem of the whole source.
  EXPECT_FALSE(DiagnoseQuizSource((dir_ / "quiz.toml").string(), true, &quiz, &found));
  const struct {
    Severity severity;
    int line, question;
    QuizField field;
    const char* english;
    const char* french;
  } expected[] = {
      {Severity::kError, 1, 0, QuizField::kNone, "unknown key titel: did you mean title?",
       "Cl\xC3\xA9 inconnue titel : vouliez-vous dire title ? L'Atelier ne la reprend pas"},
      {Severity::kError, 7, 2, QuizField::kAnswer,
       "answer holds U+2713 '\xE2\x9C\x93', which has no Windows-1252 byte",
       "R\xC3\xA9ponse 1 contient U+2713 '\xE2\x9C\x93', un caract\xC3\xA8re que le lecteur ne sait pas afficher "
       "(l'Atelier l'a remplac\xC3\xA9 par un point d'interrogation)"},
      {Severity::kError, 12, 3, QuizField::kText, "text must be a text", "\xC3\x89nonc\xC3\xA9 doit \xC3\xAAtre un texte"},
      {Severity::kError, 5, 1, QuizField::kPicture, "picture a.jpg cannot be read",
       "Image : le fichier a.jpg ne peut pas \xC3\xAAtre lu"},
      {Severity::kWarning, 7, 2, QuizField::kAnswer, "", ""},  // the '?' read in place of the check mark
      {Severity::kWarning, 9, 2, QuizField::kAnswerPicture,
       "answer_picture is packed but not shown: notes must be \"answer-picture\" or \"note-and-answer-picture\"",
       ""},
      {Severity::kError, 8, 2, QuizField::kPicture, "", ""},
      {Severity::kError, 9, 2, QuizField::kAnswerPicture, "", ""},
      {Severity::kWarning, 10, 3, QuizField::kPicture, "picture is missing: the player shows an empty frame for this question",
       "L'image manque : le lecteur montre un cadre vide pour cette question"},
  };
  ASSERT_EQ(found.size(), std::size(expected));
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Diagnostic& d = found[i];
    EXPECT_EQ(d.severity, expected[i].severity) << i;
    EXPECT_EQ(d.line, expected[i].line) << i;
    EXPECT_EQ(d.question, expected[i].question) << i;
    EXPECT_EQ(d.field, expected[i].field) << i;
    // An empty expected text means that entry's message is not compared, only its severity, line,
    // question and field.
    if (*expected[i].english) {
      EXPECT_EQ(DiagnosticMessage(d, Language::kEnglish), expected[i].english) << i;
    }
    if (*expected[i].french) {
      EXPECT_EQ(DiagnosticMessage(d, Language::kFrench), expected[i].french) << i;
    }
  }
  EXPECT_EQ(FormatDiagnostic(found[3], "quiz.toml"), "quiz.toml:5: question 1: picture a.jpg cannot be read");
  // found[7] is the flag.png entry; the check names the file kind and the kinds an answer picture
  // may be.
  EXPECT_EQ(DiagnosticMessage(found[7], Language::kEnglish),
            "answer_picture flag.png is a PNG; an answer picture must be a JPEG, GIF or BMP (convert it first)");
  // With index 0 the label carries no number, while index 3 appends "3", as for codes numbered
  // within a list.
  EXPECT_EQ(FieldLabel(QuizField::kAnswerPicture, 0), "Image de r\xC3\xA9ponse");
  EXPECT_EQ(FieldLabel(QuizField::kCode, 3), "Code 3");

  // A syntax error stops the reading there.
  Write("quiz.toml", "title = \"Capitales\nlayout = 3\n");
  // Cleared so the size check counts only the diagnostics of this second pass.
  found.clear();
  EXPECT_FALSE(DiagnoseQuizSource((dir_ / "quiz.toml").string(), true, &quiz, &found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].problem, Problem::kSyntax);
  EXPECT_EQ(found[0].line, 1);
}

// Accented letters are welcome in texts of every kind and in comments, and
// keep their meaning; outside quotes one is reported with its line, as are
// bytes that are not UTF-8 (the TOML reader is given the source in ASCII,
// as it mistakes the kind of most accented letters it meets between texts).
TEST(QuizSourceAccents, InTextsOnly) {
  // Each case either is read without problem, marked by kSyntax, and then its title and author are
  // compared, or gives exactly one diagnostic of the given kind on the given line.
  const struct {
    std::string toml;
    Problem problem;       // kSyntax: none
    int line;
    // Texts are kept in Windows-1252, so the UTF-8 é (C3 A9) is expected as the single byte E9.
    std::string title;     // Windows-1252, when read
    std::string author;
  } cases[] = {
      {"title = \"Capitales\"\n[[question]]\nr\xC3\xA9ponse = \"Paris\"\n", Problem::kMisplacedCharacter, 3, "", ""},
      {"[[questi\xC3\xB3n]]\nanswer = \"Paris\"\n", Problem::kMisplacedCharacter, 1, "", ""},
      {"title = \"Caf\xE9\"\n[[question]]\nanswer = \"Paris\"\n", Problem::kNotUtf8, 1, "", ""},
      {"# d'\xC3\xA9t\xC3\xA9\ntitle = \"\"\"Les \\\n   \xC3\xA9t\xC3\xA9s\"\"\"\nauthor = 'C:\\M\xC3\xA9lanie \"B\"'\n"
       "[[question]]\nanswer = \"Paris\"\n", Problem::kSyntax, 0, "Les \xE9t\xE9s", "C:\\M\xE9lanie \"B\""},
      {"title = '''\xC3\xA9t\xC3\xA9'''''\nauthor = \"\\\"\xC3\xA9\\\"\"\n[[question]]\nanswer = \"Paris\"\n",
       Problem::kSyntax, 0, "\xE9t\xE9''", "\"\xE9\""},
  };
  for (const auto& c : cases) {
    QuizSource quiz;
    std::vector<Diagnostic> found;
    // Parses the text directly rather than a file, so these cases need no folder.
    const bool read = ParseQuizSourceAll(c.toml, &quiz, &found);
    if (c.problem == Problem::kSyntax) {
      EXPECT_TRUE(read) << c.toml << (found.empty() ? "" : FormatDiagnostic(found[0], "quiz.toml"));
      EXPECT_EQ(quiz.title, c.title) << c.toml;
      EXPECT_EQ(quiz.author, c.author) << c.toml;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << c.toml;
    EXPECT_EQ(found[0].line, c.line) << c.toml;
    EXPECT_EQ(found[0].problem, c.problem) << c.toml;
  }
  std::vector<Diagnostic> found;
  QuizSource quiz;
  ParseQuizSourceAll(cases[0].toml, &quiz, &found);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(FormatDiagnostic(found[0], "quiz.toml"),
            "quiz.toml:3: U+00E9 '\xC3\xA9' cannot stand here: outside quotes, keys are written in plain letters "
            "(a-z, 0-9, _ and -), and accented letters go in texts between quotes");
}

TEST(QuizDiagnostic, NearestKey) {
  // The quiz-level keys and the question-level keys are separate lists, so the nearest key depends
  // on which table the unknown key stands in.
  const std::vector<std::string> quiz = {"title", "author", "explanation", "layout", "notes", "colour", "codes"};
  const std::vector<std::string> question = {"text", "answer", "answer2", "note", "picture", "answer_picture", "clip"};
  EXPECT_EQ(NearestKey("color", quiz), "colour");
  EXPECT_EQ(NearestKey("autor", quiz), "author");
  // "notes" is a quiz-level key, but among question keys the nearest is "note".
  EXPECT_EQ(NearestKey("notes", question), "note");
  EXPECT_EQ(NearestKey("answer_2", question), "answer2");
}

// Texts that no dictionary can shorten pack past what a player reads.
TEST(QuizCheck, BlocksPastTheDecoderLimits) {
  // The fixed seed 7 makes the noise the same on every run, so the packed sizes and the outcome do
  // not vary.
  std::mt19937 random(7);
  auto noise = [&random](std::size_t length) {
    std::string s;
    while (s.size() < length) {
      // 1 + random() % 0xFF gives 1 to 255, so no NUL appears, and '|', CR and LF are dropped too;
      // none of the character errors from the first test can fire, leaving size as the only
      // problem.
      const char c = static_cast<char>(1 + random() % 0xFF);
      if (c != '|' && c != '\r' && c != '\n') s += c;
    }
    return s;
  };
  QuizSource quiz;
  quiz.layout = 1;
  quiz.answers_per_question = 2;
  // 96 questions, the most a player holds, each with two 128-character answers (the grid limit)
  // and a 259-byte text: 96 x 515 = 49440 bytes of noise that no dictionary shortens.
  for (int i = 0; i < 96; ++i) {
    QuizSourceQuestion q;
    q.answer_1 = noise(128);
    q.answer_2 = noise(128);
    q.question = noise(259);
    quiz.questions.push_back(q);
  }
  std::vector<std::string> warnings;
  std::string error;
  EXPECT_FALSE(CheckQuiz(quiz, "quiz.toml", true, &warnings, &error));
  EXPECT_EQ(error, "quiz.toml: the quiz's texts pack to more than 32768 bytes, more than a player "
                   "reads: shorten them");

  // Shrinking the texts to short answers and no question text lets the second check get past the
  // texts and reach the codes.
  for (QuizSourceQuestion& q : quiz.questions) {
    q.answer_1 = "Paris";
    q.answer_2 = "France";
    q.question.clear();
  }
  // 96 codes, no more than the 96 questions, so the "more codes than questions" error does not
  // fire; at 259 bytes each they total 24864 bytes, under 32768, so the error below shows the
  // limit is applied to the packed size, which for such noise grows past the raw one.
  for (int i = 0; i < 96; ++i) quiz.codes.push_back(noise(259));
  EXPECT_FALSE(CheckQuiz(quiz, "quiz.toml", false, &warnings, &error));
  EXPECT_EQ(error, "quiz.toml: the codes pack to more than 32768 bytes, more than a player reads: "
                   "shorten them");
}

}  // namespace

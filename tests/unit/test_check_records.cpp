// One set of rules: `velbo-pack check` and the Atelier, opening the same
// source, list the same records, and each source that would make a broken
// player is refused with its own record.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "atelier/quiz_files.h"
#include "test_files.h"
#include "tools/file_bytes.h"
#include "tools/pack_player.h"

namespace {

namespace fs = std::filesystem;

// What velbo-pack check prints, one line a record, and its exit status.
std::vector<std::string> PackCheck(const std::string& source, int* status) {
  std::vector<std::string> lines;
  // The redirections apply left to right: 2>&1 first points stderr at the pipe, then >/dev/null
  // drops stdout, so only what the check writes to stderr reaches the lines read here.
  FILE* pipe = popen((std::string(VELBO_PACK_EXE) + " check '" + source + "' 2>&1 >/dev/null").c_str(), "r");
  // If the shell cannot be started, no lines come back and *status keeps whatever the caller put
  // there.
  if (pipe == nullptr) return lines;
  std::string output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose returns the wait status; a check that ends by a signal rather than by exiting gives -1,
  // which matches neither 0 nor 1 in the test below.
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // Splits on '\n' without keeping an empty last line: "a\nb\n" stops when start reaches the size
  // and gives {"a", "b"}, and "a\nb" takes the tail through npos and also gives {"a", "b"}; empty
  // output gives no lines.
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    lines.push_back(output.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// A source and the files it names, in a folder of their own.
struct Source {
  // Shown by SCOPED_TRACE, so a failure names the source it came from.
  const char* what;
  std::string toml;
  // Name and bytes of each file written beside quiz.toml, so the source can name them by a
  // relative path.
  std::vector<std::pair<std::string, std::string>> files;
  // The record it must give: severity, problem, question, field.
  Severity severity;
  Problem problem;
  int question;
  QuizField field;
};

// substr clamps a keep past the end to the whole string.
std::string Cut(const std::string& bytes, std::size_t keep) { return bytes.substr(0, keep); }

// The bytes from the middle third of the file overwritten by a pattern of
// its own (no 0xFF, so that no marker is made or broken).
std::string Damaged(std::string bytes) {
  // A fixed seed makes the same damage on every run. The loop covers size/8 bytes from the middle:
  // for 100 bytes, i runs from 50 to 61, twelve bytes. The `% 0xFF` keeps each byte in 0 to 254.
  std::uint32_t state = 12345;
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + bytes.size() / 8; ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = static_cast<char>((state >> 16) % 0xFF);
  }
  return bytes;
}

// Repeat(question, 97) below gives 97 [[question]] tables, one more than the 96 a player holds.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Each entry gives the record expected from its source. Question numbers count from 1, and 0
// stands for a record about the whole quiz, such as the title or the codes.
std::vector<Source> Sources() {
  using test_files::DataBytes;
  const std::string pictures = "layout = \"pictures\"\n";
  const std::string question = "[[question]]\nanswer = \"Paris\"\n";
  // A one-question source in the pictures layout, naming a file relative to its quiz.toml's
  // folder.
  const auto picture_quiz = [&](const std::string& name) {
    return pictures + "[[question]]\nanswer = \"Paris\"\npicture = \"" + name + "\"\n";
  };
  // Whole fixture files, which the entries below cut or damage.
  const std::string baseline = DataBytes("baseline-444.jpg");
  const std::string progressive = DataBytes("progressive.jpg");
  const std::string gif = DataBytes("picture.gif");
  const std::string bmp = DataBytes("picture.bmp");
  const std::string png = DataBytes("picture.png");
  const std::string wav = DataBytes("clip.wav");
  return {
      {"97 questions", Repeat(question, 97), {}, Severity::kError, Problem::kTooManyQuestions, 0, QuizField::kNone},
      {"an empty answer", question + "[[question]]\nanswer = \"\"\n", {}, Severity::kError, Problem::kEmptyAnswer, 2,
       QuizField::kAnswer},
      {"a missing answer", question + "[[question]]\ntext = \"Capitale ?\"\n", {}, Severity::kError,
       Problem::kEmptyAnswer, 2, QuizField::kAnswer},
      {"more codes than questions", "codes = [\"UN\", \"DEUX\", \"TROIS\"]\n" + question + question, {},
       Severity::kError, Problem::kTooManyCodes, 0, QuizField::kCode},
      {"answer2 on some questions only",
       pictures + "[[question]]\nanswer = \"Paris\"\nanswer2 = \"France\"\npicture = \"a.gif\"\n"
                  "[[question]]\nanswer = \"Rome\"\npicture = \"a.gif\"\n",
       {{"a.gif", gif}}, Severity::kError, Problem::kEmptyAnswer, 2, QuizField::kAnswer2},
      {"a text too long", "title = \"" + std::string(260, 'T') + "\"\n" + question, {}, Severity::kError,
       Problem::kTextTooLong, 0, QuizField::kTitle},
      {"a JPEG cut short", picture_quiz("cut.jpg"), {{"cut.jpg", Cut(baseline, baseline.size() / 2)}},
       Severity::kError, Problem::kFileCutShort, 1, QuizField::kPicture},
      {"a JPEG without its last two bytes", picture_quiz("cut.jpg"),
       {{"cut.jpg", Cut(baseline, baseline.size() - 2)}}, Severity::kError, Problem::kFileCutShort, 1,
       QuizField::kPicture},
      {"a JPEG damaged in the middle", picture_quiz("damaged.jpg"), {{"damaged.jpg", Damaged(baseline)}},
       Severity::kError, Problem::kFileDamaged, 1, QuizField::kPicture},
      {"a progressive JPEG cut short", picture_quiz("cut.jpg"),
       {{"cut.jpg", Cut(progressive, progressive.size() * 2 / 3)}}, Severity::kError, Problem::kFileCutShort, 1,
       QuizField::kPicture},
      {"a progressive JPEG damaged in the middle", picture_quiz("damaged.jpg"),
       {{"damaged.jpg", Damaged(progressive)}}, Severity::kError, Problem::kFileDamaged, 1, QuizField::kPicture},
      {"a GIF cut short", picture_quiz("cut.gif"), {{"cut.gif", Cut(gif, gif.size() / 2)}}, Severity::kError,
       Problem::kFileCutShort, 1, QuizField::kPicture},
      // Its blocks' lengths overwritten too, a GIF's walk runs past its end.
      {"a GIF damaged in the middle", picture_quiz("damaged.gif"), {{"damaged.gif", Damaged(gif)}},
       Severity::kError, Problem::kFileCutShort, 1, QuizField::kPicture},
      {"a PNG damaged in the middle", picture_quiz("damaged.png"), {{"damaged.png", Damaged(png)}},
       Severity::kError, Problem::kFileDamaged, 1, QuizField::kPicture},
      {"a BMP cut short", picture_quiz("cut.bmp"), {{"cut.bmp", Cut(bmp, bmp.size() - 10)}}, Severity::kError,
       Problem::kFileCutShort, 1, QuizField::kPicture},
      {"a PNG cut short", picture_quiz("cut.png"), {{"cut.png", Cut(png, png.size() / 2)}}, Severity::kError,
       Problem::kFileCutShort, 1, QuizField::kPicture},
      {"an answer picture cut short",
       pictures + "notes = \"answer-picture\"\n[[question]]\nanswer = \"Paris\"\npicture = \"a.gif\"\n"
                  "answer_picture = \"cut.jpg\"\n",
       {{"a.gif", gif}, {"cut.jpg", Cut(baseline, 1000)}}, Severity::kError, Problem::kFileCutShort, 1,
       QuizField::kAnswerPicture},
      {"a clip cut short", "layout = \"audio\"\n[[question]]\nanswer = \"Paris\"\nclip = \"cut.wav\"\n",
       {{"cut.wav", Cut(wav, wav.size() / 2)}}, Severity::kError, Problem::kFileCutShort, 1, QuizField::kClip},
      {"a question of the pictures layout with no picture", pictures + question, {}, Severity::kWarning,
       Problem::kNoPicture, 1, QuizField::kPicture},
      {"an accented capital", "[[question]]\nanswer = \"\xC3\x89vian\"\n", {}, Severity::kWarning,
       Problem::kAccentedCapital, 1, QuizField::kAnswer},
      {"an unknown key and a character the player cannot show",
       "colour = \"#123456\"\ncolor = \"#654321\"\n[[question]]\nanswer = \"Paris \xE2\x9C\x93\"\n", {},
       Severity::kError, Problem::kNoWindows1252, 1, QuizField::kAnswer},
  };
}

class CheckRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removed first, so that files left from an earlier run cannot mix into this one.
    dir_ = fs::path(::testing::TempDir()) / "check_records";
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The source written into a folder of its own; its quiz.toml's path.
  std::string Place(const Source& source, int n) {
    // A folder per index keeps one source's files from overwriting another's within the run.
    const fs::path folder = dir_ / std::to_string(n);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : source.files) {
      EXPECT_TRUE(WriteFileBytes((folder / name).string(), std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    }
    const std::string path = (folder / "quiz.toml").string();
    EXPECT_TRUE(WriteFileBytes(path, std::vector<std::uint8_t>(source.toml.begin(), source.toml.end())));
    return path;
  }

  fs::path dir_;
};

TEST_F(CheckRecords, VelboPackAndTheAtelierListTheSameRecords) {
  const std::vector<Source> sources = Sources();
  for (std::size_t n = 0; n < sources.size(); ++n) {
    const Source& source = sources[n];
    SCOPED_TRACE(source.what);
    const std::string path = Place(source, static_cast<int>(n));

    // Starts at -1, so a check that never ran cannot pass for one that exited with 0.
    int status = -1;
    const std::vector<std::string> printed = PackCheck(path, &status);
    QuizDocument doc;
    std::vector<Diagnostic> problems;
    // Opening succeeds even for refused sources. The records compared are DiagnoseDocument's,
    // formatted with the same path, and they must equal velbo-pack's lines one for one and in
    // order.
    ASSERT_TRUE(OpenQuizFile(path, &doc, &problems));
    const std::vector<Diagnostic> listed = DiagnoseDocument(doc);
    std::vector<std::string> formatted;
    for (const Diagnostic& d : listed) formatted.push_back(FormatDiagnostic(d, path));
    EXPECT_EQ(printed, formatted);

    // any_of only asks that the source's own record be among those listed; other records may come
    // with it.
    const auto wanted = [&](const Diagnostic& d) {
      return d.severity == source.severity && d.problem == source.problem && d.question == source.question &&
             d.field == source.field;
    };
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), wanted));
    for (const Diagnostic& d : listed) {
      EXPECT_FALSE(DiagnosticMessage(d, Language::kFrench).empty());
      // Files are named as the author wrote them.
      EXPECT_EQ(FormatDiagnostic(d, path).find(dir_.string(), path.size()), std::string::npos)
          << FormatDiagnostic(d, path);
    }
    // A refused player is refused by both, and the Atelier's list starts
    // with its errors.
    const bool refused = HasErrors(listed);
    // The expected severity decides: an error means refused, and then velbo-pack exits with 1,
    // otherwise with 0.
    EXPECT_EQ(refused, source.severity == Severity::kError);
    EXPECT_EQ(status, refused ? 1 : 0);
    // is_partitioned holds only when every error comes before every other record.
    const std::vector<Diagnostic> ordered = ListedChecks(doc);
    EXPECT_TRUE(std::is_partitioned(ordered.begin(), ordered.end(),
                                    [](const Diagnostic& d) { return d.severity == Severity::kError; }));
    std::vector<std::uint8_t> player;
    std::string error;
    // Only refused sources are tried, and the packer must fail with a message of its own, not an
    // empty string.
    if (refused) {
      EXPECT_FALSE(MakePlayer(doc, {}, &player, &error));
      EXPECT_FALSE(error.empty());
    }
  }
}

// The whole files pass without a word.
TEST_F(CheckRecords, WholeFilesPass) {
  const struct {
    const char* layout;
    const char* key;
    const char* file;
  } files[] = {
      {"pictures", "picture", "baseline-444.jpg"}, {"pictures", "picture", "progressive.jpg"},
      {"pictures", "picture", "colour-420.jpg"},   {"pictures", "picture", "restart.jpg"},
      {"pictures", "picture", "progressive-restart.jpg"}, {"pictures", "picture", "grey.jpg"},
      {"pictures", "picture", "picture.gif"},      {"pictures", "picture", "picture.bmp"},
      {"pictures", "picture", "picture.png"},      {"audio", "clip", "clip.wav"},
      {"audio", "clip", "clip.mp3"},
  };
  for (const auto& f : files) {
    // The file is named by its absolute data path, so nothing is copied and source.files stays
    // empty.
    const std::string toml = std::string("layout = \"") + f.layout + "\"\n[[question]]\nanswer = \"Paris\"\n" +
                             f.key + " = \"" + test_files::DataPath(f.file) + "\"\n";
    // Place reads only toml and files; the record fields are filled because Source has them. Index
    // 0 each time rewrites the same quiz.toml.
    Source source{f.file, toml, {}, Severity::kWarning, Problem::kNoPicture, 0, QuizField::kNone};
    QuizDocument doc;
    std::vector<Diagnostic> problems;
    ASSERT_TRUE(OpenQuizFile(Place(source, 0), &doc, &problems));
    const std::vector<Diagnostic> listed = DiagnoseDocument(doc);
    // On failure, the first record is printed with the fixture's name.
    EXPECT_TRUE(listed.empty()) << f.file << ": " << (listed.empty() ? "" : FormatDiagnostic(listed[0], f.file));
  }
}

// Whatever its caller checked, the packer never writes a count of
// questions the package's one byte, or the player, cannot hold.
TEST(PackerCount, OneToNinetySixQuestions) {
  // The counts fall on both sides of each limit: 0 and 97 lie just outside 1 to 96, and 256 would
  // wrap to 0 in one byte.
  for (const int count : {0, 1, 96, 97, 256}) {
    QuizSource quiz;
    quiz.questions.resize(static_cast<std::size_t>(count));
    for (QuizSourceQuestion& q : quiz.questions) q.answer_1 = "Paris";
    std::vector<PeResource> resources;
    std::string error;
    // The second argument is the name the error message starts with, as the expected text below
    // shows.
    const bool built = BuildQuizResources(quiz, "quiz.toml", true, 0x409, &resources, &error);
    EXPECT_EQ(built, count >= 1 && count <= 96) << count;
    if (!built) {
      // Every count outside 1 to 96 must give this exact message, its count written out in full.
      EXPECT_EQ(error, "quiz.toml: the quiz has " + std::to_string(count) + " questions; a player holds 1 to 96");
    }
  }
}

}  // namespace

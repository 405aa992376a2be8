// velbo-pack as an author runs it: exit codes, messages, and what it writes
// or leaves alone. The player is a small executable made here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"
#include "test_image.h"
#include "test_photos.h"
#include "tools/file_bytes.h"
#include "tools/pe_resources.h"

namespace {

namespace fs = std::filesystem;

// status stays -1 when popen fails or when the tool did not exit normally, so it never matches an
// expected 0 or 1.
struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

Outcome RunTool(const std::string& tool, const std::string& arguments) {
  Outcome run;
  // The command goes through the shell as written, so tests quote arguments themselves. 2>&1
  // merges standard error into the pipe, but the two streams may interleave in either order.
  FILE* pipe = popen((tool + " " + arguments + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  // pclose returns a wait status, not an exit code. WEXITSTATUS is read only after WIFEXITED
  // confirms a normal exit.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

Outcome VelboPack(const std::string& arguments) { return RunTool(VELBO_PACK_EXE, arguments); }

class VelboPackCli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts from an empty folder holding a small player executable built in memory,
    // which is passed to the tool with --player.
    dir_ = test_files::FreshTestFolder("velbo_pack_cli_");
    ASSERT_TRUE(WriteFileBytes(Path("player.exe"), test_image::MakeImage(true)));
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed read is recorded as a test failure but returns an empty string, so the test keeps
  // running. Returning a string lets EXPECT_EQ print a readable difference.
  std::string Read(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(Path(name), &bytes)) << name;
    return std::string(bytes.begin(), bytes.end());
  }

  std::vector<std::uint8_t> ReadBytes(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(Path(name), &bytes)) << name;
    return bytes;
  }

  fs::path dir_;
};

const std::string kDrapeaux = VELBO_SOURCE_DIR "/examples/drapeaux/quiz.toml";

TEST_F(VelboPackCli, PackUnpackAndPackAgain) {
  // A successful pack prints nothing at all.
  Outcome run = VelboPack(kDrapeaux + " -o " + Path("Drapeaux.exe") + " --player " + Path("player.exe"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");

  run = VelboPack("unpack " + Path("Drapeaux.exe") + " -o " + Path("source"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Unpacking renames the files by position: france.jpg comes back as image-01.jpg, and the answer
  // picture is referenced as reponse-01.gif.
  EXPECT_EQ(run.output, Path("source/quiz.toml") + ": 5 questions, 10 files\n");
  std::vector<std::uint8_t> france;
  ASSERT_TRUE(ReadFileBytes(VELBO_SOURCE_DIR "/examples/drapeaux/france.jpg", &france));
  EXPECT_EQ(Read("source/image-01.jpg"), std::string(france.begin(), france.end()));
  EXPECT_NE(Read("source/quiz.toml").find("answer_picture = \"reponse-01.gif\"\n"), std::string::npos);

  // The unpacked source packs into the same player, byte for byte.
  run = VelboPack(Path("source/quiz.toml") + " -o " + Path("Again.exe") + " --player " + Path("player.exe"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Packing the unpacked source must give the same executable, byte for byte, so unpack loses
  // nothing that packing uses.
  EXPECT_EQ(Read("Again.exe"), Read("Drapeaux.exe"));

  // An author's files are not overwritten unless asked.
  const std::string edited = "# mon quiz\n" + Read("source/quiz.toml");
  ASSERT_TRUE(WriteFileBytes(Path("source/quiz.toml"), std::vector<std::uint8_t>(edited.begin(), edited.end())));
  run = VelboPack("unpack " + Path("Drapeaux.exe") + " -o " + Path("source"));
  // The refusal exits 1, names the folder, and leaves the edited file unchanged.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, Path("source") + ": already holds quiz.toml; use --force to replace\n");
  EXPECT_EQ(Read("source/quiz.toml"), edited);
  run = VelboPack("unpack " + Path("Drapeaux.exe") + " -o " + Path("source") + " --force");
  EXPECT_EQ(run.status, 0) << run.output;
  // With --force the file is replaced by the unpacked text; prepending the same comment again then
  // reproduces edited, which shows the replacement is exactly the original unpacked text.
  EXPECT_EQ("# mon quiz\n" + Read("source/quiz.toml"), edited);
}

TEST_F(VelboPackCli, CheckAndRefusals) {
  const std::string bad = "[[question]]\nanswer = \"Paris\"\nanswer2 = \"France\"\n";
  ASSERT_TRUE(WriteFileBytes(Path("bad.toml"), std::vector<std::uint8_t>(bad.begin(), bad.end())));
  const std::string shortish = "[[question]]\nanswer = \"Oui\"\n";
  ASSERT_TRUE(WriteFileBytes(Path("short.toml"), std::vector<std::uint8_t>(shortish.begin(), shortish.end())));
  // In the grade cases, -- ends option parsing so answers that begin with a dash are taken as
  // answers. A typed answer is best-fitted to Windows-1252, but an accepted answer with a
  // character that has no Windows-1252 byte is refused with exit 1.
  const struct {
    std::string arguments;
    int status;
    std::string output;
  } cases[] = {
      {"check " + kDrapeaux, 0, kDrapeaux + ": 5 questions, ready to pack\n"},
      {"check " + Path("short.toml"), 0,
       Path("short.toml") + ":2: warning: question 1: answer \"Oui\" has three characters or fewer: "
       "the player only says right or wrong to it\n" + Path("short.toml") + ": 1 question, ready to pack\n"},
      {"check " + Path("bad.toml"), 1,
       Path("bad.toml") + ":3: question 1: answer2: the text layout has one answer per question; give "
       "two answers in the pictures, audio or video layout\n"},
      {Path("bad.toml") + " -o " + Path("out.exe") + " --player " + Path("player.exe"), 1,
       Path("bad.toml") + ":3: question 1: answer2: the text layout has one answer per question; give "
       "two answers in the pictures, audio or video layout\n"},
      {"check " + Path("missing.toml"), 1, Path("missing.toml") + ": cannot be read\n"},
      {kDrapeaux + " -o " + Path("out.exe") + " --player " + Path("missing.exe"), 1,
       Path("missing.exe") + ": cannot be read (name the player with --player)\n"},
      {"unpack " + Path("player.exe") + " -o " + Path("source"), 1,
       Path("player.exe") + ": holds no quiz: it is a bare player\n"},
      {"grade -- -Paris -paris", 0, "BRAVO\n"},
      {"grade \"M\xC3\xA9" "diterran\xC3\xA9" "e orientale\" \"Mediterranee orientalle\"", 0,
       "y a de l'id\xC3\xA9" "e\n"},
      // The typed answer as a Windows keyboard gives it: quotes a tablet
      // curled, best fit ("L\xF3dz": one letter off), two '?' for an emoji
      // (two edits); the accepted one as a quiz holds it.
      {"grade \"l'eau\" \"L\xE2\x80\x99" "EAU\"", 0, "BRAVO\n"},
      {"grade Lodz \"\xC5\x81\xC3\xB3" "d\xC5\xBA\"", 0, "Quasiment\n"},
      {"grade Paris \"Paris\xF0\x9F\x98\x80\"", 0, "Presque\n"},
      {"grade \"\xC5\x81\xC3\xB3" "d\xC5\xBA\" Lodz", 1,
       "velbo-pack: U+0141 '\xC5\x81' has no Windows-1252 byte\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = VelboPack(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, c.output) << c.arguments;
  }
  // No failing run may leave output behind: the failed pack writes no out.exe, and unpacking a
  // bare player creates no source folder.
  EXPECT_FALSE(fs::exists(dir_ / "out.exe"));
  EXPECT_FALSE(fs::exists(dir_ / "source"));
}

// check says everything wrong with a source in one run: each missing
// picture, each key it does not know (named with the one meant).
TEST_F(VelboPackCli, CheckReportsEverythingAtOnce) {
  const std::string source =
      "layout = \"pictures\"\n"
      "color = \"#123456\"\n"
      "[[question]]\nanswer = \"Paris\"\npicture = \"one.jpg\"\n"
      "[[question]]\nanswer = \"Lyon\"\npicture = \"two.jpg\"\nnotes = \"Sur le Rh\u00f4ne\"\n";
  ASSERT_TRUE(WriteFileBytes(Path("quiz.toml"), std::vector<std::uint8_t>(source.begin(), source.end())));
  const Outcome run = VelboPack("check " + Path("quiz.toml"));
  EXPECT_EQ(run.status, 1);
  const std::string q = Path("quiz.toml");
  EXPECT_EQ(run.output, q + ":2: unknown key color: did you mean colour?\n" +
                        q + ":9: question 2: unknown key notes: did you mean note?\n" +
                        q + ":5: question 1: picture one.jpg cannot be read\n" +
                        q + ":8: question 2: picture two.jpg cannot be read\n");
}

// --prepare-pictures packs, in place of each picture that needs it, a copy
// made in memory: a large photo reduced to 520 pixels on its longer side, a
// transparent PNG answer picture laid on the quiz's colour as a JPEG. The
// author's files stay as they were, and no file is added beside them.
TEST_F(VelboPackCli, PreparesPicturesWhenAsked) {
  // A 1200 x 900 photo reduced to 520 pixels on its longer side becomes 520 x 390 (900 * 520 /
  // 1200).
  const std::vector<std::uint8_t> photo = test_photos::Jpeg(test_photos::Filled(1200, 900, {200, 120, 40}));
  test_photos::Pixels answer = test_photos::Filled(40, 30, {0, 0, 255, 255});
  // Columns 0 and 1 are made fully transparent, and the rest stays opaque blue.
  for (int y = 0; y < 30; ++y) answer.At(0, y)[3] = answer.At(1, y)[3] = 0;
  const std::vector<std::uint8_t> answer_png = test_photos::Png(answer);
  fs::create_directories(dir_ / "source");
  ASSERT_TRUE(WriteFileBytes(Path("source/photo.jpg"), photo));
  ASSERT_TRUE(WriteFileBytes(Path("source/ok.png"), answer_png));
  const std::string source =
      "layout = \"pictures\"\nnotes = \"answer-picture\"\ncolour = \"#FF0000\"\n"
      "[[question]]\nanswer = \"Loire\"\npicture = \"photo.jpg\"\nanswer_picture = \"ok.png\"\n";
  ASSERT_TRUE(WriteFileBytes(Path("source/quiz.toml"), std::vector<std::uint8_t>(source.begin(), source.end())));
  const std::string quiz = Path("source/quiz.toml");
  const std::string player = " --player " + Path("player.exe");

  // Without --prepare-pictures, packing refuses the PNG answer picture.
  Outcome run = VelboPack(quiz + " -o " + Path("Loire.exe") + player);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("answer_picture ok.png is a PNG"), std::string::npos) << run.output;
  // check with the flag exits 0 and says what each picture will become.
  run = VelboPack("check --prepare-pictures " + quiz);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            quiz + ": question 1: picture photo.jpg will be prepared: reduced from 1200 x 900\n" +
            quiz + ": question 1: answer_picture ok.png will be prepared: its transparency laid on the "
                   "quiz's colour, made a JPEG\n" +
            quiz + ": 1 question, ready to pack\n");

  run = VelboPack(quiz + " --prepare-pictures -o " + Path("Loire.exe") + player);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  run = VelboPack("unpack " + Path("Loire.exe") + " -o " + Path("unpacked"));
  ASSERT_EQ(run.status, 0) << run.output;
  const test_photos::Pixels picture = test_photos::Decode(ReadBytes("unpacked/image-01.jpg"));
  EXPECT_EQ(picture.width, 520);
  EXPECT_EQ(picture.height, 390);
  const std::vector<std::uint8_t> answer_jpeg = ReadBytes("unpacked/reponse-01.jpg");
  const test_photos::Pixels shown = test_photos::Decode(answer_jpeg);
  ASSERT_EQ(shown.width, 40);
  // The transparent column laid on #FF0000 must read mostly red. The loose bounds allow for JPEG's
  // lossy encoding.
  EXPECT_GT(shown.At(0, 15)[0], 200);  // the transparent column shows the quiz's red
  EXPECT_LT(shown.At(0, 15)[2], 60);

  EXPECT_EQ(ReadBytes("source/photo.jpg"), photo);
  EXPECT_EQ(ReadBytes("source/ok.png"), answer_png);
  // The three entries are photo.jpg, ok.png and quiz.toml, so the prepared copies existed only in
  // memory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "source"), fs::directory_iterator()), 3);

  // The web command takes the same flag.
  run = VelboPack("web " + quiz + " --prepare-pictures -o " + Path("Loire.html"));
  EXPECT_EQ(run.status, 0) << run.output;
}

// Making a page warns of each clip browsers do not play, one line a clip,
// and still writes the page; the checks say nothing of it (they serve the
// player too).
TEST_F(VelboPackCli, WebWarnsOfEachClipBrowsersDoNotPlay) {
  fs::create_directories(dir_ / "source");
  // tone.wav is the only clip the page is expected to play without a warning.
  ASSERT_TRUE(WriteFileBytes(Path("source/tone.wav"), ReadBytes(VELBO_SOURCE_DIR "/tests/data/complete/clip.wav")));
  ASSERT_TRUE(WriteFileBytes(Path("source/film.avi"), ReadBytes(VELBO_SOURCE_DIR "/examples/couleurs/rouge.avi")));
  const std::string mpeg("\0\0\x01\xBA\x44\0\x04\0\x04\x01\x01\x89\xC3\xF8\0\0\x01\xB9", 18);
  ASSERT_TRUE(WriteFileBytes(Path("source/film.mpg"), std::vector<std::uint8_t>(mpeg.begin(), mpeg.end())));
  std::vector<std::uint8_t> adpcm = ReadBytes(VELBO_SOURCE_DIR "/tests/data/complete/clip.wav");
  // Confirming that the fmt chunk id sits at offset 12 places the WAV format tag at offset 20, so
  // changing that one byte changes the encoding.
  ASSERT_EQ(std::string(adpcm.begin() + 12, adpcm.begin() + 16), "fmt ");
  adpcm[20] = 0x11;  // IMA ADPCM
  ASSERT_TRUE(WriteFileBytes(Path("source/adpcm.wav"), adpcm));
  const std::string source =
      "layout = \"audio\"\n"
      "[[question]]\nanswer = \"Paris\"\nclip = \"tone.wav\"\n"
      "[[question]]\nanswer = \"Rome\"\nclip = \"film.mpg\"\n"
      "[[question]]\nanswer = \"Oslo\"\nclip = \"film.avi\"\n"
      "[[question]]\nanswer = \"Berne\"\nclip = \"adpcm.wav\"\n";
  ASSERT_TRUE(WriteFileBytes(Path("source/quiz.toml"), std::vector<std::uint8_t>(source.begin(), source.end())));
  const std::string page = Path("Capitales.html");
  // All three warnings share this ending.
  const std::string tail = ", which browsers do not play: the page says it plays in the Windows player\n";

  Outcome run = VelboPack("web " + Path("source/quiz.toml") + " -o " + page);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(page));
  // stdout and stderr reach the pipe in either order: the lines, not the text.
  const std::string warnings[] = {
      page + ": warning: question 2: clip is an MPEG file" + tail,
      page + ": warning: question 3: clip is an AVI file" + tail,
      page + ": warning: question 4: clip is a WAV file in an encoding such as ADPCM or GSM" + tail};
  // Each warning is found separately, so their order does not matter. The total length then rules
  // out any other text beyond the three warnings and the size line.
  std::size_t said = (page + ": 0.1 MB\n").size();
  for (const std::string& w : warnings) {
    EXPECT_NE(run.output.find(w), std::string::npos) << run.output;
    said += w.size();
  }
  EXPECT_EQ(run.output.size(), said) << run.output;

  run = VelboPack("check " + Path("source/quiz.toml"));
  EXPECT_EQ(run.status, 0);
  // check stays silent about browsers even though the page warns.
  EXPECT_EQ(run.output.find("browsers"), std::string::npos) << run.output;

  // A player made elsewhere may hold a clip the player cannot name.
  run = VelboPack(Path("source/quiz.toml") + " -o " + Path("Mix.exe") + " --player " + Path("player.exe"));
  ASSERT_EQ(run.status, 0) << run.output;
  std::vector<PeResource> resources;
  const std::vector<std::uint8_t> mix = ReadBytes("Mix.exe");
  ASSERT_EQ(ReadPeResources(mix.data(), mix.size(), &resources), kPeOk);
  for (PeResource& r : resources) {
    // The expected warning below names question 1, so this IMG resource holds that question's
    // clip. Its bytes are replaced with eight bytes the tool cannot classify.
    if (r.type == PeName("IMG") && r.name == PeId(401)) r.bytes = {0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0};
  }
  std::vector<std::uint8_t> odd;
  // WritePeResources rebuilds the executable from the original image and the edited resource list.
  ASSERT_EQ(WritePeResources(mix, resources, &odd), kPeOk);
  ASSERT_TRUE(WriteFileBytes(Path("Odd.exe"), odd));
  // The web command also accepts a packed executable as its input.
  run = VelboPack("web " + Path("Odd.exe") + " -o " + Path("Odd.html"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(Path("Odd.html") + ": warning: question 1: clip is of no kind the player can name" + tail),
            std::string::npos)
      << run.output;

  // An audio quiz of WAVs plays whole in the page: no warning.
  run = VelboPack("web " + std::string(VELBO_SOURCE_DIR "/examples/notes/quiz.toml") + " -o " + Path("Notes.html"));
  EXPECT_EQ(run.status, 0);
  // An all-WAV audio quiz prints only its size line.
  EXPECT_EQ(run.output, Path("Notes.html") + ": 0.2 MB\n");
}

// The usage line names the program, as an author types it.
TEST_F(VelboPackCli, HelpNamesTheProgram) {
  const Outcome run = VelboPack("--help");
  EXPECT_EQ(run.status, 0);
  // The leading newline requires the usage line to start on a line of its own.
  EXPECT_NE(run.output.find("\nUsage: velbo-pack [OPTIONS]"), std::string::npos) << run.output;
}

// Without --player, the player is velbo.exe beside velbo-pack.
TEST_F(VelboPackCli, DefaultPlayerIsBesideTheTool) {
  // The tool is copied into its own bin folder. The first run fails and names bin/velbo.exe, which
  // shows the default player is looked up beside the tool, not in the working folder. Once the
  // player is copied there, the same command succeeds.
  const fs::path tool = dir_ / "bin" / "velbo-pack";
  fs::create_directories(tool.parent_path());
  fs::copy_file(VELBO_PACK_EXE, tool);
  const std::string arguments = kDrapeaux + " -o " + Path("out.exe");
  Outcome run = RunTool(tool.string(), arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, (dir_ / "bin" / "velbo.exe").string() + ": cannot be read (name the player with --player)\n");
  fs::copy_file(Path("player.exe"), dir_ / "bin" / "velbo.exe");
  run = RunTool(tool.string(), arguments);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir_ / "out.exe"));
}

// Without -o, QUIZ.toml gives QUIZ.exe beside it: what dropping a quiz on
// the tool does.
TEST_F(VelboPackCli, OutputDefaultsBesideTheSource) {
  // Renaming the copied quiz.toml to Capitales.toml shows the default output takes its name from
  // the source file's stem and lands in the source's folder.
  fs::copy_file(VELBO_SOURCE_DIR "/examples/capitales/quiz.toml", dir_ / "Capitales.toml");
  const Outcome run = VelboPack(Path("Capitales.toml") + " --player " + Path("player.exe"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir_ / "Capitales.exe"));
}

}  // namespace

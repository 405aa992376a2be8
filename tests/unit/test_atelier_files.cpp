// The Atelier's files: a saved quiz is the source velbo-pack reads, with its
// pictures copied beside it; it opens again as it was; a player made by the
// Atelier is the one velbo-pack makes from the saved source.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "atelier/quiz_files.h"
#include "package/quiz_content.h"
#include "test_files.h"
#include "test_image.h"
#include "tools/file_bytes.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder with elsewhere, quiz and quiz/images inside it, and the folder is
// removed whole afterwards. Read and Write take UTF-8 names relative to it.
class AtelierFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test_files::FreshTestFolder("atelier_files_");
    fs::create_directories(dir_ / "elsewhere");
    fs::create_directories(dir_ / "quiz" / "images");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // u8path reads the name as UTF-8, so accented names such as été.gif reach the same file on every
  // platform.
  std::string Path(const std::string& name) const { return (dir_ / fs::u8path(name)).u8string(); }
  std::string Read(const std::string& name) const {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(ReadFileBytes(Path(name), &bytes)) << name;
    return std::string(bytes.begin(), bytes.end());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(WriteFileBytes(Path(name), std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  }

  fs::path dir_;
};

// The two pictures differ in size, so a file's bytes show which one was copied where.
const std::string kGif = test_files::Gif(16, 16);
const std::string kOtherGif = test_files::Gif(32, 16);

// A picture outside the source's folder is copied beside the source. If its name is taken by a
// file with other bytes, it is saved as loire-2.gif. The same picture used twice is copied once. A
// picture already below the folder stays and is written as a relative path. After the save the
// document points at the copies.
TEST_F(AtelierFiles, SaveCopiesFilesBesideTheSourceAndOpensAgain) {
  Write("elsewhere/\xC3\xA9t\xC3\xA9.gif", kGif);       // copied under its own name
  Write("elsewhere/loire.gif", kGif);                     // the name is taken by another file
  Write("quiz/loire.gif", kOtherGif);
  Write("quiz/images/rhone.gif", kGif);                  // already below the folder: stays
  QuizDocument doc = NewQuizDocument();
  SetLayout(&doc, kLayoutPictures);
  SetNoteKind(&doc, kNoteAnswerPicture);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kTitle, "Fleuves de France").accepted);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "Loire").accepted);
  SetFilePath(&doc, FileField::kPicture, Path("elsewhere/loire.gif"));
  SetFilePath(&doc, FileField::kAnswerPicture, Path("elsewhere/\xC3\xA9t\xC3\xA9.gif"));
  ASSERT_TRUE(AddQuestion(&doc));
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "Rh\xC3\xB4ne").accepted);
  SetFilePath(&doc, FileField::kPicture, Path("quiz/images/rhone.gif"));
  SetFilePath(&doc, FileField::kAnswerPicture, Path("elsewhere/\xC3\xA9t\xC3\xA9.gif"));

  std::string error;
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  EXPECT_FALSE(doc.dirty);
  // The saved source is UTF-8 while the document holds Windows-1252, and the default colour is
  // written even though it was never set.
  EXPECT_EQ(Read("quiz/quiz.toml"),
            "title = \"Fleuves de France\"\nauthor = \"\"\nexplanation = \"\"\nlayout = \"pictures\"\n"
            "notes = \"answer-picture\"\ncolour = \"#5A5F96\"\n\n"
            "[[question]]\nanswer = \"Loire\"\npicture = \"loire-2.gif\"\n"
            "answer_picture = \"\xC3\xA9t\xC3\xA9.gif\"\n\n"
            "[[question]]\nanswer = \"Rh\xC3\xB4ne\"\npicture = \"images/rhone.gif\"\n"
            "answer_picture = \"\xC3\xA9t\xC3\xA9.gif\"\n");
  EXPECT_EQ(Read("quiz/loire-2.gif"), kGif);
  EXPECT_EQ(Read("quiz/loire.gif"), kOtherGif);
  EXPECT_EQ(Read("quiz/\xC3\xA9t\xC3\xA9.gif"), kGif);
  EXPECT_EQ(doc.quiz.questions[0].picture, Path("quiz/loire-2.gif"));
  EXPECT_TRUE(DiagnoseDocument(doc).empty());

  // Saved again, nothing new is copied.
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  // The first save moved the pictures into the quiz folder, so a second save finds no picture left
  // to copy beside the source.
  EXPECT_FALSE(fs::exists(dir_ / "quiz" / "loire-3.gif"));

  QuizDocument opened;
  std::vector<Diagnostic> problems;
  // Opening reads the UTF-8 source back into Windows-1252 and makes each relative picture path
  // whole again against the source's folder. The first question is selected.
  ASSERT_TRUE(OpenQuizFile(Path("quiz/quiz.toml"), &opened, &problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(opened.dirty);
  EXPECT_EQ(opened.selected, 0);
  ASSERT_EQ(opened.quiz.questions.size(), 2u);
  EXPECT_EQ(opened.quiz.questions[1].answer_1, "Rh\xF4ne");
  EXPECT_EQ(opened.quiz.questions[1].picture, Path("quiz/images/rhone.gif"));
  EXPECT_EQ(opened.path, Path("quiz/quiz.toml"));
}

// The unknown key color is reported as a problem with a suggestion, and every other key is still
// loaded.
TEST_F(AtelierFiles, OpeningKeepsWhatCanBeReadAndSaysWhatCannot) {
  Write("quiz/quiz.toml", "title = \"Villes\"\ncolor = \"#123456\"\n[[question]]\nanswer = \"Paris\"\n");
  QuizDocument doc;
  std::vector<Diagnostic> problems;
  ASSERT_TRUE(OpenQuizFile(Path("quiz/quiz.toml"), &doc, &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(DiagnosticMessage(problems[0], Language::kFrench),
            "Cl\xC3\xA9 inconnue color : vouliez-vous dire colour ? L'Atelier ne la reprend pas");
  EXPECT_EQ(doc.quiz.title, "Villes");
  // The problem stays listed, first, until the quiz is saved without it.
  ASSERT_TRUE(SetFieldText(&doc, TextField::kTitle, "Villes de France").accepted);
  // A problem found on opening stays first in ListedChecks after other edits. It goes only once a
  // save writes the source without that key.
  std::vector<Diagnostic> listed = ListedChecks(doc);
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed[0].problem, Problem::kUnknownKey);
  std::string error;
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  EXPECT_TRUE(ListedChecks(doc).empty());
  EXPECT_EQ(Read("quiz/quiz.toml").find("color"), std::string::npos);

  // A string left open makes the file unreadable as a whole. A missing file fails too, and the
  // last problem it adds is kSourceUnreadable.
  Write("quiz/broken.toml", "title = \"Villes\n");
  problems.clear();
  EXPECT_FALSE(OpenQuizFile(Path("quiz/broken.toml"), &doc, &problems));
  EXPECT_FALSE(OpenQuizFile(Path("quiz/missing.toml"), &doc, &problems));
  EXPECT_EQ(problems.back().problem, Problem::kSourceUnreadable);
}

// A save that cannot be written leaves the old file whole and says why.
TEST_F(AtelierFiles, AFailedSaveKeepsTheOldFile) {
  const std::string old = "title = \"Villes\"\n[[question]]\nanswer = \"Paris\"\n";
  Write("quiz/quiz.toml", old);
  QuizDocument doc;
  std::vector<Diagnostic> problems;
  ASSERT_TRUE(OpenQuizFile(Path("quiz/quiz.toml"), &doc, &problems));
  ASSERT_TRUE(SetFieldText(&doc, TextField::kTitle, "Villes de France").accepted);
  // The new file is written beside the old one first: a folder in its
  // place makes that fail.
  fs::create_directories(dir_ / "quiz" / "quiz.toml.velbo-new");
  std::string error;
  EXPECT_FALSE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error));
  EXPECT_EQ(Read("quiz/quiz.toml"), old);
  // rfind with a start of 0 only matches at the very start, so this checks that the error begins
  // with the message naming the path.
  EXPECT_EQ(error.rfind("Le quiz n'a pas pu \xC3\xAAtre enregistr\xC3\xA9 dans " + Path("quiz/quiz.toml") + " : ", 0), 0u)
      << error;
  EXPECT_NE(error.find("Le fichier qui s'y trouvait est rest\xC3\xA9 tel quel."), std::string::npos) << error;
  // The failed save leaves the document dirty, and a save after the folder is removed succeeds and
  // leaves no .velbo-new behind.
  EXPECT_TRUE(doc.dirty);
  fs::remove(dir_ / "quiz" / "quiz.toml.velbo-new");
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  EXPECT_NE(Read("quiz/quiz.toml").find("Villes de France"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "quiz" / "quiz.toml.velbo-new"));
}

// A new player's name, and the window's caption.
TEST_F(AtelierFiles, NamesFromTheTitle) {
  // The title is turned into UTF-8. Each character Windows forbids in a file name is replaced by a
  // space, and runs of spaces are made one. Spaces and dots at the ends are dropped. A title with
  // nothing left falls back to the source file's name, and then to "quiz". A reserved device name
  // such as CON gets " (quiz)" added.
  const struct {
    const char* title;  // Windows-1252
    const char* path;
    const char* player;  // UTF-8
  } cases[] = {
      {"Capitales d'Europe", "", "Capitales d'Europe.exe"},
      {"Villes : \xE0 trouver ?", "", "Villes \xC3\xA0 trouver.exe"},
      {"a/b\\c*d\"e<f>g|h.", "", "a b c d e f g h.exe"},
      {"  ...  ", "/quiz/fleuves.toml", "fleuves.exe"},
      {"CON", "", "CON (quiz).exe"},
      {"", "", "quiz.exe"},
  };
  for (const auto& c : cases) {
    QuizDocument doc = NewQuizDocument();
    doc.quiz.title = c.title;
    doc.path = c.path;
    EXPECT_EQ(SuggestedPlayerName(doc), c.player) << c.title;
    const std::string player = c.player;
    // Dropping the four bytes of ".exe" leaves the stem that the page name must share.
    EXPECT_EQ(SuggestedPageName(doc), player.substr(0, player.size() - 4) + ".html") << c.title;
  }
  QuizDocument doc = NewQuizDocument();
  EXPECT_EQ(DocumentCaption(doc, "Velbo Atelier"), "Nouveau quiz - Velbo Atelier");
  doc.quiz.title = "Fleuves";
  doc.path = "/quiz/fleuves/quiz.toml";
  doc.dirty = true;
  // The star marks a dirty document, and the path shows only its last folder and the file name.
  EXPECT_EQ(DocumentCaption(doc, "Velbo Atelier"), "*Fleuves - fleuves/quiz.toml - Velbo Atelier");
}

// What the Atelier packs is what velbo-pack packs from the saved source.
TEST_F(AtelierFiles, PlayerIsTheOneVelboPackMakes) {
  // MakePlayer must give, byte for byte, what the velbo-pack program writes from the same saved
  // source and bare player. The program is run through the shell, and a zero status means it
  // succeeded.
  const std::vector<std::uint8_t> bare = test_image::MakeImage(true);
  ASSERT_TRUE(WriteFileBytes(Path("player.exe"), bare));
  Write("elsewhere/a.gif", kGif);
  QuizDocument doc = NewQuizDocument();
  SetLayout(&doc, kLayoutPictures);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "Lyon").accepted);
  SetFilePath(&doc, FileField::kPicture, Path("elsewhere/a.gif"));
  ASSERT_TRUE(SetCodesText(&doc, "BRAVO").accepted);
  std::string error;
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  std::vector<std::uint8_t> made;
  ASSERT_TRUE(MakePlayer(doc, bare, &made, &error)) << error;

  const std::string command = std::string(VELBO_PACK_EXE) + " " + Path("quiz/quiz.toml") + " -o " +
                              Path("packed.exe") + " --player " + Path("player.exe");
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::uint8_t> packed;
  ASSERT_TRUE(ReadFileBytes(Path("packed.exe"), &packed));
  EXPECT_TRUE(made == packed);

  // An error refuses the player, with the first error in French.
  SetFilePath(&doc, FileField::kPicture, Path("elsewhere/missing.gif"));
  // The picture now points at a file that does not exist. MakePlayer refuses the player and
  // returns the first error in French, naming the file.
  EXPECT_FALSE(MakePlayer(doc, bare, &made, &error));
  EXPECT_EQ(error, "Image : le fichier " + Path("elsewhere/missing.gif") + " ne peut pas \xC3\xAAtre lu");
}

// The page the Atelier makes is the one velbo-pack web makes from the saved
// source, refused on an error; the clips browsers do not play are named.
TEST_F(AtelierFiles, PageIsTheOneVelboPackMakes) {
  Write("elsewhere/a.gif", kGif);
  QuizDocument doc = NewQuizDocument();
  SetLayout(&doc, kLayoutPictures);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kTitle, "Villes").accepted);
  ASSERT_TRUE(SetFieldText(&doc, TextField::kAnswer1, "Lyon").accepted);
  SetFilePath(&doc, FileField::kPicture, Path("elsewhere/a.gif"));
  std::string error;
  ASSERT_TRUE(SaveQuizFile(&doc, Path("quiz/quiz.toml"), &error)) << error;
  std::string html;
  std::vector<PageClipNote> clips;
  ASSERT_TRUE(MakePage(doc, "Villes", &html, &clips, &error)) << error;
  EXPECT_TRUE(clips.empty());
  // The tool's output is sent to /dev/null, so only the page it writes is compared with the one
  // MakePage returned.
  const std::string command =
      std::string(VELBO_PACK_EXE) + " web " + Path("quiz/quiz.toml") + " -o " + Path("Villes.html") + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(html == Read("Villes.html"));

  SetFilePath(&doc, FileField::kPicture, Path("elsewhere/missing.gif"));
  EXPECT_FALSE(MakePage(doc, "Villes", &html, &clips, &error));
  EXPECT_EQ(error, "Image : le fichier " + Path("elsewhere/missing.gif") + " ne peut pas \xC3\xAAtre lu");

  // The video example's clips are AVI files.
  std::vector<Diagnostic> problems;
  ASSERT_TRUE(OpenQuizFile(std::string(VELBO_SOURCE_DIR) + "/examples/couleurs/quiz.toml", &doc, &problems));
  ASSERT_TRUE(MakePage(doc, "couleurs", &html, &clips, &error)) << error;
  // The example's six questions each have an AVI clip, so each one is named.
  ASSERT_EQ(clips.size(), 6u);
  // Several clips are joined with commas and "et", and one shared format is named once after the
  // list. Formats that differ are each named after their question. A single clip takes the
  // singular, and no clips give an empty text.
  EXPECT_EQ(PageClipsText(clips),
            "Les extraits des questions 1, 2, 3, 4, 5 et 6 (AVI) ne se lisent pas dans un navigateur : la page dit "
            "\xC3\xA0 leur place qu'ils se lisent dans le lecteur Windows.");
  EXPECT_EQ(PageClipsText({{3, "WMV"}}),
            "L'extrait de la question 3 (WMV) ne se lit pas dans un navigateur : la page dit \xC3\xA0 sa place "
            "qu'il se lit dans le lecteur Windows.");
  EXPECT_EQ(PageClipsText({{1, "AVI"}, {4, "MPEG"}}),
            "Les extraits des questions 1 (AVI) et 4 (MPEG) ne se lisent pas dans un navigateur : la page dit "
            "\xC3\xA0 leur place qu'ils se lisent dans le lecteur Windows.");
  EXPECT_EQ(PageClipsText({{2, "WAV compress\xC3\xA9"}}),
            "L'extrait de la question 2 (WAV compress\xC3\xA9) ne se lit pas dans un navigateur : la page dit \xC3\xA0 "
            "sa place qu'il se lit dans le lecteur Windows.");
  EXPECT_EQ(PageClipsText({}), "");
}

// Sizes under a megabyte show as whole Ko rounded up: 68000 / 1024 is about 66.4 and shows as 67,
// and one byte shows as 1 Ko. Larger sizes show in Mo with one decimal after a comma, so (12 <<
// 20) / 10 + 1000 bytes is about 1.2009 Mo and shows as "1,2 Mo".
TEST(FileSizeText, KilobytesThenMegabytesWithADecimalComma) {
  EXPECT_EQ(FileSizeText(0), "0 Ko");
  EXPECT_EQ(FileSizeText(1), "1 Ko");
  EXPECT_EQ(FileSizeText(68000), "67 Ko");
  EXPECT_EQ(FileSizeText(1u << 20), "1,0 Mo");
  EXPECT_EQ(FileSizeText((12u << 20) / 10 + 1000), "1,2 Mo");
  EXPECT_EQ(FileSizeText(25u << 20), "25,0 Mo");
}

}  // namespace

// The real velbo-atelier.exe, driven by its controls' ids as a teacher
// would use it: a quiz made from nothing and saved, opened again, made into
// a player that starts; a player opened back into a quiz; a player refused
// while the checks list an error; the question asked before changes are lost.
#include <gtest/gtest.h>

#include "atelier/atelier_ids.h"
#include "atelier_harness.h"

namespace e2e {
namespace {

// The example pictures the build copies beside this driver.
std::string PictureFolder() { return DriverFolder() + "atelier-files\\"; }

// Gives the file's bytes, or the text "(missing)" when ReadWholeFile has no value, so a failed
// EXPECT_EQ on an absent file prints a readable value.
std::string Contents(const std::wstring& path) { return ReadWholeFile(path).value_or("(missing)"); }

// Each test gets its own Atelier harness, and so its own process and working folder; every helper
// below goes through atelier_.
class AtelierTest : public ::testing::Test {
 protected:
  // The working folder must exist before a test writes quiz.toml into it or passes Folder() paths,
  // so a failure here stops the test.
  void SetUp() override { ASSERT_TRUE(atelier_.process().PrepareFolder()); }

  // Empty arguments start the Atelier on a new quiz; callers wrap a file path in quotes because
  // the working folder may hold spaces. On failure the harness's error text goes into the
  // assertion message.
  void Start(const std::wstring& arguments = std::wstring()) {
    ASSERT_TRUE(atelier_.Start(arguments)) << atelier_.error();
  }
  // The working folder of the Atelier, as a wide path with its backslash.
  std::wstring Folder() const { return WidePath(const_cast<Atelier&>(atelier_).process().working_folder()); }

  // Opens `path` through Fichier > Ouvrir.
  void OpenThroughDialog(const std::wstring& path) {
    // The dialog is found by its French title, then given the path. Waiting until its window is
    // gone keeps later WaitForDialog calls from finding this same dialog again.
    ASSERT_TRUE(atelier_.Command(IDM_OPEN));
    HWND dialog = atelier_.WaitForDialog("Ouvrir un quiz");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(atelier_.AcceptDialog(dialog, path));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kStepTimeoutMs));
  }

  Atelier atelier_;
};

TEST_F(AtelierTest, MakesAPictureQuizFromNothingSavesItAndOpensItAgain) {
  Start();
  const std::string pictures = PictureFolder();
  ASSERT_TRUE(atelier_.Choose(IDC_LAYOUT, 1));  // Images
  // From here on, the fields typed belong to question 1, which is row 0 of IDC_QUESTIONS.
  ASSERT_TRUE(atelier_.Choose(IDC_NOTES, 2));   // the answer picture replaces the picture
  ASSERT_TRUE(atelier_.Type(IDC_TITLE, "Drapeaux"));
  ASSERT_TRUE(atelier_.Type(IDC_AUTHOR, "Mme Martin"));
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "France"));
  ASSERT_TRUE(atelier_.Type(IDC_PICTURE, pictures + "france.jpg"));
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER_PICTURE, pictures + "reponse-france.gif"));
  // Adds a second question and makes it current; Settle lets the Atelier handle the click before
  // the next Type, so "Italie" goes into row 1 and not row 0.
  ASSERT_TRUE(atelier_.Click(IDC_ADD));
  ASSERT_TRUE(atelier_.Settle());
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "Italie"));
  ASSERT_TRUE(atelier_.Type(IDC_PICTURE, pictures + "italie.gif"));
  // In the questions list, column 1 shows only the picture's file name and column 2 the answer.
  ASSERT_EQ(atelier_.Rows(IDC_QUESTIONS), 2);
  EXPECT_EQ(atelier_.Cell(IDC_QUESTIONS, 1, 1), "italie.gif");
  EXPECT_EQ(atelier_.Cell(IDC_QUESTIONS, 1, 2), "Italie");
  // The leading '*' marks unsaved changes, and "Nouveau quiz" stands where the file name goes
  // while the quiz has no file.
  EXPECT_EQ(atelier_.Caption(), "*Drapeaux - Nouveau quiz - Velbo Atelier");

  // Saved into a folder whose name is not in any code page.
  const std::wstring folder = Folder() + L"quiz-\u03B1\u03B2";
  // The folder must exist before the save dialog is given a path inside it.
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(atelier_.Command(IDM_SAVE));
  HWND dialog = atelier_.WaitForDialog("Enregistrer le quiz sous");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, folder + L"\\quiz.toml"));
  // Caption() is a narrow string that cannot hold the Greek folder name, so only the title at the
  // start (no '*') and the file name at the end are matched.
  const auto saved = [&] {
    const std::string caption = atelier_.Caption();
    const std::string end = "\\quiz.toml - Velbo Atelier";
    return caption.rfind("Drapeaux - quiz-", 0) == 0 && caption.size() > end.size() &&
           caption.compare(caption.size() - end.size(), end.size(), end) == 0;
  };
  // Uses the longer start timeout because saving also copies the pictures.
  ASSERT_TRUE(WaitUntil(saved, kStartTimeoutMs)) << atelier_.Caption();
  // The saved file keeps only picture file names, writes the empty explanation and the colour, and
  // has no answer_picture line for the second question, which was given none.
  EXPECT_EQ(Contents(folder + L"\\quiz.toml"),
            "title = \"Drapeaux\"\nauthor = \"Mme Martin\"\nexplanation = \"\"\nlayout = \"pictures\"\n"
            "notes = \"answer-picture\"\ncolour = \"#5A5F96\"\n\n"
            "[[question]]\nanswer = \"France\"\npicture = \"france.jpg\"\nanswer_picture = \"reponse-france.gif\"\n\n"
            "[[question]]\nanswer = \"Italie\"\npicture = \"italie.gif\"\n");
  // Each picture is copied beside quiz.toml, and its bytes match the original in the driver's
  // atelier-files folder.
  for (const wchar_t* name : {L"france.jpg", L"reponse-france.gif", L"italie.gif"}) {
    EXPECT_EQ(Contents(folder + L"\\" + name), Contents(WidePath(pictures) + name)) << name;
  }
  EXPECT_EQ(atelier_.Rows(IDC_DIAGNOSTICS), 0);

  // A new quiz, then the saved one through Ouvrir.
  ASSERT_TRUE(atelier_.Command(IDM_NEW));
  // A new quiz has one empty question and an empty title. Waiting for both makes sure the two rows
  // counted after opening come from the file.
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_QUESTIONS) == 1 && atelier_.Text(IDC_TITLE).empty(); },
                        kStepTimeoutMs));
  OpenThroughDialog(folder + L"\\quiz.toml");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_QUESTIONS) == 2; }, kStartTimeoutMs));
  EXPECT_EQ(atelier_.Text(IDC_TITLE), "Drapeaux");
  // Right after opening, the fields show question 1.
  EXPECT_EQ(atelier_.Text(IDC_PICTURE), "france.jpg");
  EXPECT_EQ(atelier_.Text(IDC_ANSWER_PICTURE), "reponse-france.gif");
  // Selecting row 1 loads the second question into the fields.
  ASSERT_TRUE(atelier_.SelectRow(IDC_QUESTIONS, 1));
  EXPECT_EQ(atelier_.Text(IDC_ANSWER1), "Italie");
  EXPECT_EQ(atelier_.Text(IDC_PICTURE), "italie.gif");
  // The caption still has the saved form without '*', so opening a file leaves the quiz
  // unmodified.
  EXPECT_TRUE(saved()) << atelier_.Caption();
  RemoveTree(folder);
}

TEST_F(AtelierTest, CreatesThePlayerWhichStarts) {
  // The title is UTF-8 in the file ("\xC3\xA0" is à), while the window text checked below is
  // Windows-1252 ("\xE0").
  const std::string source =
      "title = \"Villes \xC3\xA0 trouver\"\n[[question]]\ntext = \"Capitale de la France ?\"\nanswer = \"Paris\"\n";
  ASSERT_TRUE(atelier_.process().WriteWorkingFile("quiz.toml", source));
  Start(L"\"" + Folder() + L"quiz.toml\"");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Text(IDC_ANSWER1) == "Paris"; }, kStartTimeoutMs));
  ASSERT_TRUE(atelier_.Command(IDM_MAKE_PLAYER));
  // The literal is split so that the hex escape \xE9 stops before "er", whose 'e' would otherwise
  // be read as a further hex digit.
  HWND dialog = atelier_.WaitForDialog("Cr\xE9" "er le lecteur");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, Folder() + L"Villes.exe"));
  ASSERT_TRUE(WaitUntil([&] { return atelier_.process().WorkingFileExists("Villes.exe"); }, kStartTimeoutMs));
  // The Atelier offers to open the player's folder.
  HWND box = atelier_.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(atelier_.Answer(box, IDNO));
  ASSERT_TRUE(atelier_.Settle());

  // Runs the player just made, from the working folder.
  Player player("Villes.exe", Folder());
  ASSERT_TRUE(player.Start()) << player.error();
  HWND main = player.WaitUntilReady();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(WindowText(main), "Villes \xE0 trouver");
}

TEST_F(AtelierTest, OpensAPlayerIntoAFolderAndFindsItsQuestions) {
  Start();
  // Opening a player exe instead of a quiz asks for a folder in which its quiz.toml and files are
  // written.
  OpenThroughDialog(WidePath(DriverFolder()) + L"capitales.exe");
  HWND folder_dialog = atelier_.WaitForDialog(
      "Enregistrer le quiz de ce lecteur (quiz.toml et ses fichiers) dans le dossier");
  ASSERT_NE(folder_dialog, nullptr);
  const std::wstring folder = Folder() + L"capitales";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(atelier_.AcceptDialog(folder_dialog, folder + L"\\quiz.toml"));
  // The capitales player holds six questions; on a timeout, the row count actually reached is
  // printed.
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_QUESTIONS) == 6; }, kStartTimeoutMs))
      << atelier_.Rows(IDC_QUESTIONS);
  EXPECT_EQ(atelier_.Cell(IDC_QUESTIONS, 0, 2), "Paris");
  EXPECT_EQ(atelier_.Cell(IDC_QUESTIONS, 5, 2), "Vienne");
  EXPECT_EQ(atelier_.Text(IDC_TITLE), "Capitales d'Europe");
  // The accepted answer is written plainly into the extracted quiz.toml.
  EXPECT_NE(Contents(folder + L"\\quiz.toml").find("answer = \"Lisbonne\""), std::string::npos)
      << Contents(folder + L"\\quiz.toml");
}

TEST_F(AtelierTest, RefusesAPlayerWhileAnErrorIsListed) {
  Start();
  ASSERT_TRUE(atelier_.Choose(IDC_LAYOUT, 1));
  ASSERT_TRUE(atelier_.Type(IDC_ANSWER1, "Paris"));
  // An unreadable picture path gives exactly one diagnostic row: its level, the question number
  // counted from 1, the field, then the message.
  ASSERT_TRUE(atelier_.Type(IDC_PICTURE, "Z:\\nulle-part\\paris.jpg"));
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_DIAGNOSTICS) == 1; }, kStartTimeoutMs));
  EXPECT_EQ(atelier_.Cell(IDC_DIAGNOSTICS, 0, 0), "Erreur");
  EXPECT_EQ(atelier_.Cell(IDC_DIAGNOSTICS, 0, 1), "1");
  EXPECT_EQ(atelier_.Cell(IDC_DIAGNOSTICS, 0, 2), "Image");
  EXPECT_EQ(atelier_.Cell(IDC_DIAGNOSTICS, 0, 3), "Image : le fichier Z:\\nulle-part\\paris.jpg ne peut pas \xEAtre lu");

  // Choosing the error, then Enter, puts the caret in its field.
  ASSERT_TRUE(MoveFocus(atelier_.Control(IDC_DIAGNOSTICS)));
  ASSERT_TRUE(atelier_.SelectRow(IDC_DIAGNOSTICS, 0));
  ASSERT_TRUE(PostKey(atelier_.Control(IDC_DIAGNOSTICS), VK_RETURN));
  ASSERT_TRUE(atelier_.Settle());
  EXPECT_EQ(FocusOf(atelier_.main()), atelier_.Control(IDC_PICTURE));

  // Making a player, trying, and making a page are all refused with the same box. The 300 ms waits
  // check that no save dialog follows the OK.
  for (int command : {IDM_MAKE_PLAYER, IDM_TRY, IDM_MAKE_PAGE}) {
    ASSERT_TRUE(atelier_.Command(command));
    HWND box = atelier_.WaitForDialog(kAtelierCaption);
    ASSERT_NE(box, nullptr) << command;
    EXPECT_EQ(MessageBoxText(box).rfind("Le quiz a encore des erreurs", 0), 0u) << MessageBoxText(box);
    ASSERT_TRUE(atelier_.Answer(box, IDOK));
    // The next command is sent only once this box is gone, so WaitForDialog cannot find it again.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
    EXPECT_EQ(atelier_.WaitForDialog("Cr\xE9" "er le lecteur", 300), nullptr);
    EXPECT_EQ(atelier_.WaitForDialog("Cr\xE9" "er la page web", 300), nullptr);
  }
}

// The capitales example made into its web page from Fichier > Créer la page
// web: named after the quiz, beside it, its size said.
TEST_F(AtelierTest, MakesTheWebPageOfAnExample) {
  const auto source = ReadWholeFile(WidePath(DriverFolder()) + L"velbo-pack-files\\capitales.toml");
  ASSERT_TRUE(source.has_value());
  ASSERT_TRUE(atelier_.process().WriteWorkingFile("quiz.toml", *source));
  Start(L"\"" + Folder() + L"quiz.toml\"");
  // A new quiz has one row, so more than one means the example has loaded.
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Rows(IDC_QUESTIONS) > 1; }, kStartTimeoutMs));
  ASSERT_TRUE(atelier_.Command(IDM_MAKE_PAGE));
  HWND dialog = atelier_.WaitForDialog("Cr\xE9" "er la page web");
  ASSERT_NE(dialog, nullptr);
  // The offered name is the quiz title followed by ".html".
  EXPECT_EQ(atelier_.DialogName(dialog), "Capitales d'Europe.html");
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, Folder() + L"Capitales.html"));
  HWND box = atelier_.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  const std::string said = MessageBoxText(box);
  // The message quotes the name between « » (\xAB \xBB) and gives the size in Ko; the exact size
  // is not checked.
  EXPECT_EQ(said.rfind("La page \xAB Capitales.html \xBB (", 0), 0u) << said;
  EXPECT_NE(said.find(" Ko) a \xE9t\xE9 cr\xE9\xE9" "e dans le dossier "), std::string::npos) << said;
  ASSERT_TRUE(atelier_.Answer(box, IDNO));
  const std::string page = Contents(Folder() + L"Capitales.html");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // The page's "name" is the file name without its extension.
  EXPECT_NE(page.find("\"name\":\"Capitales\""), std::string::npos);
  EXPECT_EQ(page.find("Lisbonne"), std::string::npos) << "an accepted answer in clear";
  // working_folder() ends with a backslash, so the full path is joined straight on.
  EXPECT_EQ(atelier_.Text(IDC_MESSAGE), "Page web cr\xE9\xE9" "e : " + atelier_.process().working_folder() + "Capitales.html");

  // Named .HTM, the page still saves its answers under the name alone.
  ASSERT_TRUE(atelier_.Command(IDM_MAKE_PAGE));
  dialog = atelier_.WaitForDialog("Cr\xE9" "er la page web");
  ASSERT_NE(dialog, nullptr);
  // The upper-case ".HTM" is still dropped, which leaves the name "Europe".
  ASSERT_TRUE(atelier_.AcceptDialog(dialog, Folder() + L"Europe.HTM"));
  box = atelier_.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(atelier_.Answer(box, IDNO));
  EXPECT_NE(Contents(Folder() + L"Europe.HTM").find("\"name\":\"Europe\""), std::string::npos);
}

TEST_F(AtelierTest, RefusesCharactersThePlayerCannotShowAndAsksBeforeLosingChanges) {
  Start();
  ASSERT_TRUE(atelier_.Type(IDC_TITLE, "Brouillon"));
  DWORD_PTR result = 0;
  // WM_SETTEXT puts in U+2713, a character with no Windows-1252 form, without typing it. The
  // timeout makes a hung Atelier fail this assertion instead of blocking the test.
  ASSERT_TRUE(SendMessageTimeoutW(atelier_.Control(IDC_TITLE), WM_SETTEXT, 0,
                                  reinterpret_cast<LPARAM>(L"Brouillon \u2713"), SMTO_NORMAL, kStepTimeoutMs, &result));
  ASSERT_TRUE(atelier_.Settle());
  // The space before the refused character stays.
  EXPECT_EQ(atelier_.Text(IDC_TITLE), "Brouillon ") << "only the refused character goes";
  EXPECT_EQ(atelier_.Text(IDC_MESSAGE),
            "Le caract\xE8re U+2713 '?' n'existe pas dans les textes du lecteur : il a \xE9t\xE9 refus\xE9.");
  // There are two spaces: one from the title "Brouillon " and one from " - ".
  EXPECT_EQ(atelier_.Caption(), "*Brouillon  - Nouveau quiz - Velbo Atelier");

  // Closing asks; Annuler keeps the Atelier open, Non closes it unsaved.
  const struct {
    int button;
    bool exits;
  } answers[] = {{IDCANCEL, false}, {IDNO, true}};
  for (const auto& answer : answers) {
    // The message is posted so that the test is not held while the Atelier's modal box is open.
    ASSERT_TRUE(PostMessageW(atelier_.main(), WM_CLOSE, 0, 0));
    HWND box = atelier_.WaitForDialog(kAtelierCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              "Le quiz \xAB Nouveau quiz \xBB a \xE9t\xE9 modifi\xE9. Enregistrer les modifications ?");
    ASSERT_TRUE(atelier_.Answer(box, answer.button));
    DWORD exit_code = 0;
    // After Annuler, the 300 ms wait must time out (false); after Non, the process must exit
    // within the step timeout.
    EXPECT_EQ(atelier_.process().WaitForExit(answer.exits ? kStepTimeoutMs : 300, &exit_code), answer.exits);
  }
  EXPECT_FALSE(atelier_.process().Running());
}

// The trial player runs from a folder of its own in the temporary folder,
// where its answers file goes too, and the Atelier removes that folder when
// it closes: a trial leaves nothing beside the quiz. The answer trial grades
// as the player does, in the player's colours.
TEST_F(AtelierTest, TriesTheQuizAndAnAnswerAsThePlayerDoes) {
  ASSERT_TRUE(atelier_.process().WriteWorkingFile(
      "quiz.toml", "title = \"Essai de Velbo\"\n[[question]]\ntext = \"Capitale du Portugal ?\"\nanswer = \"Lisbonne\"\n"));
  Start(L"\"" + Folder() + L"quiz.toml\"");
  ASSERT_TRUE(WaitUntil([&] { return atelier_.Text(IDC_ANSWER1) == "Lisbonne"; }, kStartTimeoutMs));

  const struct {
    const char* typed;
    const char* verdict;
    DWORD colour;
  } trials[] = {{"lisbonne", "BRAVO", 0x00FF00}, {"Lisbone", "Quasiment", 0xFFCB26},
                {"Berlin", "FAUX", 0xFF0000},   {"Lisbonen", "Anagramme", 0xFF6400}};
  ASSERT_TRUE(atelier_.Type(IDC_TRY_ACCEPTED, "Lisbonne"));
  for (const auto& trial : trials) {
    ASSERT_TRUE(atelier_.Type(IDC_TRY_TYPED, trial.typed));
    EXPECT_EQ(atelier_.Text(IDC_TRY_VERDICT), trial.verdict) << trial.typed;
    // Sync lets the form finish painting before the pixel at (4, 4) inside the verdict box is read
    // from the screen.
    ASSERT_TRUE(Sync(atelier_.form()));
    EXPECT_EQ(ScreenColourAt(atelier_.Control(IDC_TRY_VERDICT), 4, 4), trial.colour) << trial.typed;
  }

  ASSERT_TRUE(atelier_.Command(IDM_TRY));
  HWND trial = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        // The trial player is found by the player's window class and the quiz title.
        trial = FindWindowA(kMainWindowClass, "Essai de Velbo");
        return trial != nullptr && IsWindowVisible(trial);
      },
      kStartTimeoutMs));
  DWORD pid = 0;
  GetWindowThreadProcessId(trial, &pid);
  // SYNCHRONIZE allows waiting for the process to exit; limited query access is enough to read its
  // exe path.
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
  ASSERT_NE(process, nullptr);
  wchar_t image[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  ASSERT_TRUE(QueryFullProcessImageNameW(process, 0, image, &length));
  // QueryFullProcessImageNameW sets length to the number of characters written.
  const std::wstring exe(image, length);
  const std::wstring trial_folder = exe.substr(0, exe.find_last_of(L'\\'));
  EXPECT_NE(trial_folder.find(L"velbo-essai-"), std::wstring::npos);
  ASSERT_TRUE(PostMessageW(trial, WM_CLOSE, 0, 0));
  EXPECT_EQ(WaitForSingleObject(process, kStepTimeoutMs), WAIT_OBJECT_0);
  CloseHandle(process);
  // The answers file is named after the quiz title with ".txt" and sits in the trial's folder.
  EXPECT_NE(GetFileAttributesW((trial_folder + L"\\Essai de Velbo.txt").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the trial's answers file is not in its folder";

  // Nothing beside the quiz; the trial's folder goes with the Atelier.
  EXPECT_FALSE(atelier_.process().WorkingFileExists("quiz.exe"));
  EXPECT_FALSE(atelier_.process().WorkingFileExists("quiz.txt"));
  DWORD exit_code = 0;
  ASSERT_TRUE(PostMessageW(atelier_.main(), WM_CLOSE, 0, 0));
  ASSERT_TRUE(atelier_.process().WaitForExit(kStepTimeoutMs, &exit_code));
  // Once the Atelier has exited, the trial's folder no longer exists.
  EXPECT_EQ(GetFileAttributesW(trial_folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace e2e

// Nothing typed into the Atelier is lost or changed in silence: a refused
// keystroke removes only itself, a full box says so, a copied path loses its
// quotes, a save that cannot be written keeps the old quiz.toml. A player
// opened back into a quiz is offered a new folder in Documents; a new
// player is named after the quiz's title and its folder offered.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <functional>
#include <string>

#include "atelier/atelier_ids.h"
#include "atelier_harness.h"

namespace e2e {
namespace {

std::wstring FolderOf(Atelier& atelier) { return WidePath(atelier.process().working_folder()); }

TEST(AtelierTyping, OnlyTheRefusedKeystrokeGoes) {
  const std::wstring check(1, static_cast<wchar_t>(0x2713));
  const std::string refused_character =
      "Le caract\xE8re U+2713 '?' n'existe pas dans les textes du lecteur : il a \xE9t\xE9 refus\xE9.";
  const struct {
    const char* what;
    int layout;  // chosen first
    int id;
    std::wstring keys;
    std::string shown;    // the box's text after, Windows-1252
    int caret;            // where the caret is after
    std::string message;  // the message line after
  } cases[] = {
      {"codes typed before the questions", 0, IDC_CODES, L"AB\rCD", "AB\r\nCD", 6, ""},
      {"a refused character after a line break", 0, IDC_CODES, L"AB\r" + check + L"C", "AB\r\nC", 5,
       refused_character},
      {"a bar inside a title", 0, IDC_TITLE, L"Pa|ris", "Paris", 5,
       "Le lecteur ne garde ni '|' ni retour \xE0 la ligne dans ce champ : le caract\xE8re a \xE9t\xE9 "
       "refus\xE9."},
      {"the 260th character of a title", 0, IDC_TITLE, std::wstring(260, L'a'), std::string(259, 'a'), 259,
       "Ce champ prend 259 caract\xE8res au plus : la suite n'a pas \xE9t\xE9 prise."},
      {"the 129th character of a grid answer", 1, IDC_ANSWER1, std::wstring(129, L'b'), std::string(128, 'b'),
       128,
       "Les cases de r\xE9ponse de cette disposition prennent 128 caract\xE8res au plus : la suite n'a pas "
       "\xE9t\xE9 prise."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Atelier atelier;
    ASSERT_TRUE(atelier.process().PrepareFolder());
    ASSERT_TRUE(atelier.Start()) << atelier.error();
    if (c.layout != 0) {
      ASSERT_TRUE(atelier.Choose(IDC_LAYOUT, c.layout));
    }
    ASSERT_TRUE(MoveFocus(atelier.Control(c.id)));
    ASSERT_TRUE(atelier.TypeKeys(c.id, c.keys));
    EXPECT_EQ(atelier.Text(c.id), c.shown);
    EXPECT_EQ(atelier.Caret(c.id), c.caret);
    EXPECT_EQ(atelier.Text(IDC_MESSAGE), c.message);
    atelier.process().Kill();
  }
}

// Codes typed before the questions stay as typed, and the checks list the
// codes past the number of questions until questions are added.
TEST(AtelierTyping, CodesBeforeTheQuestionsAreListedNotUndone) {
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  ASSERT_TRUE(atelier.Start()) << atelier.error();
  ASSERT_TRUE(MoveFocus(atelier.Control(IDC_CODES)));
  ASSERT_TRUE(atelier.TypeKeys(IDC_CODES, L"OR\rARGENT\rBRONZE\r"));
  EXPECT_EQ(atelier.Text(IDC_CODES), "OR\r\nARGENT\r\nBRONZE\r\n");
  const auto listed = [&](const std::string& message) {
    for (int r = 0; r < atelier.Rows(IDC_DIAGNOSTICS); ++r) {
      if (atelier.Cell(IDC_DIAGNOSTICS, r, 3) == message) return true;
    }
    return false;
  };
  const std::string extra = "Il y a plus de codes (3) que de questions (1) : un code par question au plus";
  EXPECT_TRUE(WaitUntil([&] { return listed(extra); }, kStartTimeoutMs));
  for (int n = 0; n < 2; ++n) {
    ASSERT_TRUE(atelier.Click(IDC_ADD));
    ASSERT_TRUE(atelier.Settle());
  }
  EXPECT_EQ(atelier.Text(IDC_CODES), "OR\r\nARGENT\r\nBRONZE\r\n") << "the box is not written over";
  EXPECT_TRUE(WaitUntil([&] { return !listed(extra); }, kStartTimeoutMs));
}

TEST(AtelierTyping, APathCopiedWithItsQuotesLosesThem) {
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  ASSERT_TRUE(atelier.Start()) << atelier.error();
  ASSERT_TRUE(atelier.Choose(IDC_LAYOUT, 1));
  const std::string picture = DriverFolder() + "atelier-files\\france.jpg";
  ASSERT_TRUE(MoveFocus(atelier.Control(IDC_PICTURE)));
  ASSERT_TRUE(atelier.Paste(IDC_PICTURE, L"\"" + WidePath(picture) + L"\""));
  EXPECT_EQ(atelier.Text(IDC_PICTURE), picture);
  EXPECT_EQ(atelier.Cell(IDC_QUESTIONS, 0, 1), "france.jpg");
}

// The file held open without sharing, as another program may: the save
// fails with the reason, the old quiz.toml stays whole, the changes stay in
// the Atelier and are saved once the file is free.
TEST(AtelierTyping, ASaveThatCannotBeWrittenKeepsTheOldQuiz) {
  const std::string old = "title = \"Villes\"\n[[question]]\ntext = \"Capitale de la France ?\"\nanswer = \"Paris\"\n";
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  ASSERT_TRUE(atelier.process().WriteWorkingFile("quiz.toml", old));
  const std::wstring source = FolderOf(atelier) + L"quiz.toml";
  ASSERT_TRUE(atelier.Start(L"\"" + source + L"\"")) << atelier.error();
  ASSERT_TRUE(WaitUntil([&] { return atelier.Text(IDC_TITLE) == "Villes"; }, kStartTimeoutMs));
  ASSERT_TRUE(atelier.Type(IDC_TITLE, "Villes de France"));

  HANDLE held = CreateFileW(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(atelier.Command(IDM_SAVE));
  HWND box = atelier.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  const std::string text = MessageBoxText(box);
  EXPECT_EQ(text.rfind("Le quiz n'a pas pu \xEAtre enregistr\xE9 dans ", 0), 0u) << text;
  // Windows says the old file refuses to go, which another program holding
  // it open, or its being read-only, makes it do.
  EXPECT_NE(text.find("quiz.toml : acc\xE8s refus\xE9 (le fichier est ouvert dans un autre programme, ou en "
                      "lecture seule). Le fichier qui s'y trouvait est rest\xE9 tel quel."),
            std::string::npos)
      << text;
  ASSERT_TRUE(atelier.Answer(box, IDOK));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
  CloseHandle(held);
  EXPECT_EQ(ReadWholeFile(source).value_or(""), old);
  EXPECT_FALSE(atelier.process().WorkingFileExists("quiz.toml.velbo-new"));
  EXPECT_EQ(atelier.Caption().rfind("*Villes de France - ", 0), 0u) << atelier.Caption();

  ASSERT_TRUE(atelier.Command(IDM_SAVE));
  ASSERT_TRUE(WaitUntil([&] { return atelier.Caption().rfind("Villes de France - ", 0) == 0; }, kStartTimeoutMs))
      << atelier.Caption();
  EXPECT_NE(ReadWholeFile(source).value_or("").find("title = \"Villes de France\""), std::string::npos);
}

// Documents, as the Atelier's Windows names it.
std::wstring Documents() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder))) {
    return std::wstring();
  }
  return folder;
}

TEST(AtelierTyping, APlayerOpensIntoANewFolderInDocuments) {
  const std::wstring documents = Documents();
  ASSERT_FALSE(documents.empty());
  const std::wstring offered = documents + L"\\Velbo essai capitales";
  RemoveTree(offered);
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  const std::string player = ReadWholeFile(WidePath(DriverFolder() + "capitales.exe")).value_or("");
  ASSERT_FALSE(player.empty());
  ASSERT_TRUE(atelier.process().WriteWorkingFile("Velbo essai capitales.exe", player));
  ASSERT_TRUE(atelier.Start(L"\"" + FolderOf(atelier) + L"Velbo essai capitales.exe\"")) << atelier.error();
  HWND dialog = atelier.WaitForDialog("Enregistrer le quiz de ce lecteur (quiz.toml et ses fichiers) dans le dossier");
  ASSERT_NE(dialog, nullptr);
  // What the dialog offers, taken as it is.
  ASSERT_TRUE(PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))));
  ASSERT_TRUE(WaitUntil([&] { return atelier.Rows(IDC_QUESTIONS) == 6; }, kStartTimeoutMs));
  EXPECT_TRUE(ReadWholeFile(offered + L"\\quiz.toml").has_value());
  EXPECT_FALSE(atelier.process().WorkingFileExists("quiz.toml")) << "nothing goes beside the player";
  EXPECT_EQ(atelier.Caption(), "Capitales d'Europe - Velbo essai capitales\\quiz.toml - Velbo Atelier");
  EXPECT_TRUE(atelier.Close());
  RemoveTree(offered);
}

TEST(AtelierTyping, ANewPlayerIsNamedAfterTheTitleAndItsFolderOffered) {
  Atelier atelier;
  ASSERT_TRUE(atelier.process().PrepareFolder());
  ASSERT_TRUE(atelier.process().WriteWorkingFile(
      "quiz.toml", "title = \"Villes : \xC3\xA0 trouver ?\"\n[[question]]\ntext = \"Capitale ?\"\nanswer = \"Paris\"\n"));
  ASSERT_TRUE(atelier.Start(L"\"" + FolderOf(atelier) + L"quiz.toml\"")) << atelier.error();
  ASSERT_TRUE(WaitUntil([&] { return atelier.Text(IDC_ANSWER1) == "Paris"; }, kStartTimeoutMs));
  EXPECT_EQ(atelier.Caption().rfind("Villes : \xE0 trouver ? - ", 0), 0u) << atelier.Caption();
  ASSERT_TRUE(atelier.Command(IDM_MAKE_PLAYER));
  HWND dialog = atelier.WaitForDialog("Cr\xE9" "er le lecteur");
  ASSERT_NE(dialog, nullptr);
  // Offered beside the quiz, under the quiz's title; taken as it is.
  const std::string offered = atelier.DialogName(dialog);
  EXPECT_TRUE(offered == "Villes \xE0 trouver.exe" || offered == atelier.process().working_folder() + "Villes \xE0 trouver.exe")
      << offered;
  ASSERT_TRUE(PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))));
  HWND box = atelier.WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr);
  const std::string text = MessageBoxText(box);
  EXPECT_EQ(text.rfind("Le lecteur \xAB Villes \xE0 trouver.exe \xBB a \xE9t\xE9 cr\xE9\xE9 dans le dossier ", 0), 0u)
      << text;
  EXPECT_NE(text.find("Ouvrir ce dossier ?"), std::string::npos) << text;
  ASSERT_TRUE(atelier.Answer(box, IDNO));
  EXPECT_TRUE(atelier.process().WorkingFileExists("Villes \xE0 trouver.exe"));
}

}  // namespace
}  // namespace e2e

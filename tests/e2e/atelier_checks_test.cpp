// The Atelier never makes a broken player: each source that would make one
// opens with its record in the checks list, and "Créer le lecteur" and
// "Essayer" are refused while an error is listed. The list puts errors
// first with their count, shows a check's whole message, and is walked with
// the arrow keys, Enter going to the question and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atelier/atelier_ids.h"
#include "atelier_harness.h"

namespace e2e {
namespace {

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// An example picture the build copies beside this driver.
std::string ExamplePicture(const char* name) {
  return ReadWholeFile(WidePath(DriverFolder() + "atelier-files\\" + name)).value_or("");
}

// Starts `atelier` on quiz.toml (UTF-8) and the files given, written into
// its working folder.
void StartOn(Atelier* atelier, const std::string& toml,
             const std::vector<std::pair<std::string, std::string>>& files = {}) {
  ASSERT_TRUE(atelier->process().PrepareFolder());
  ASSERT_TRUE(atelier->process().WriteWorkingFile("quiz.toml", toml));
  for (const auto& [name, bytes] : files) ASSERT_TRUE(atelier->process().WriteWorkingFile(name, bytes));
  const std::wstring source = WidePath(atelier->process().working_folder()) + L"quiz.toml";
  ASSERT_TRUE(atelier->Start(L"\"" + source + L"\"")) << atelier->error();
  ASSERT_TRUE(WaitUntil([&] { return atelier->Rows(IDC_QUESTIONS) > 0; }, kStartTimeoutMs));
}

// A command refused while the checks list an error: the box says so, and
// nothing else opens.
void ExpectRefused(Atelier* atelier, int command) {
  ASSERT_TRUE(atelier->Command(command));
  HWND box = atelier->WaitForDialog(kAtelierCaption);
  ASSERT_NE(box, nullptr) << command;
  EXPECT_EQ(MessageBoxText(box).rfind("Le quiz a encore des erreurs", 0), 0u) << MessageBoxText(box);
  ASSERT_TRUE(atelier->Answer(box, IDOK));
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }, kStepTimeoutMs));
  EXPECT_EQ(atelier->WaitForDialog("Cr\xE9" "er le lecteur", 300), nullptr);
}

TEST(AtelierChecks, EachBrokenPlayerIsRefusedWithItsRecord) {
  const std::string one = "[[question]]\nanswer = \"Paris\"\n";
  const std::string jpeg = ExamplePicture("france.jpg");
  ASSERT_GT(jpeg.size(), 1000u);
  const struct {
    const char* what;
    std::string toml;
    std::vector<std::pair<std::string, std::string>> files;
    // The first row: its question, field and message (Windows-1252).
    const char* question;
    const char* field;
    std::string message;
  } cases[] = {
      {"97 questions", Repeat(one, 97), {}, "", "",
       "Le quiz a 97 questions ; un lecteur en tient 96 au plus"},
      {"an empty answer", one + "[[question]]\nanswer = \"\"\n", {}, "2", "R\xE9ponse 1",
       "R\xE9ponse 1 est vide : rien de ce qu'un joueur tapera ne sera juste"},
      {"more codes than questions", "codes = [\"UN\", \"DEUX\", \"TROIS\"]\n" + one + one, {}, "", "Code 3",
       "Il y a plus de codes (3) que de questions (2) : un code par question au plus"},
      {"answer2 on some questions only",
       "layout = \"pictures\"\n[[question]]\nanswer = \"Paris\"\nanswer2 = \"France\"\npicture = \"a.jpg\"\n"
       "[[question]]\nanswer = \"Rome\"\npicture = \"a.jpg\"\n",
       {{"a.jpg", jpeg}}, "2", "R\xE9ponse 2",
       "R\xE9ponse 2 est vide : rien de ce qu'un joueur tapera ne sera juste"},
      {"a JPEG cut short", "layout = \"pictures\"\n[[question]]\nanswer = \"Paris\"\npicture = \"coupe.jpg\"\n",
       {{"coupe.jpg", jpeg.substr(0, jpeg.size() / 3)}}, "1", "Image",
       "Image : le fichier coupe.jpg est incomplet, coup\xE9 avant sa fin : le lecteur ne pourrait pas le "
       "montrer ou le jouer en entier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Atelier atelier;
    ASSERT_NO_FATAL_FAILURE(StartOn(&atelier, c.toml, c.files));
    ASSERT_TRUE(WaitUntil([&] { return atelier.Rows(IDC_DIAGNOSTICS) > 0; }, kStartTimeoutMs));
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, 0, 0), "Erreur");
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, 0, 1), c.question);
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, 0, 2), c.field);
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, 0, 3), c.message);
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(&atelier, IDM_MAKE_PLAYER));
    ASSERT_NO_FATAL_FAILURE(ExpectRefused(&atelier, IDM_TRY));
    EXPECT_TRUE(atelier.Close());
  }
}

TEST(AtelierChecks, ErrorsFirstWithTheirCountWalkedByKeys) {
  Atelier atelier;
  ASSERT_NO_FATAL_FAILURE(StartOn(&atelier,
                                  "layout = \"pictures\"\n"
                                  "[[question]]\nanswer = \"Oui\"\npicture = \"a.jpg\"\n"
                                  "[[question]]\nanswer = \"\"\n"
                                  "[[question]]\nanswer = \"Paris\"\npicture = \"absent.jpg\"\n",
                                  {{"a.jpg", ExamplePicture("france.jpg")}}));
  ASSERT_TRUE(WaitUntil([&] { return atelier.Rows(IDC_DIAGNOSTICS) == 4; }, kStartTimeoutMs))
      << atelier.Rows(IDC_DIAGNOSTICS);
  EXPECT_EQ(atelier.Text(IDC_DIAGNOSTICS_LABEL), "&V\xE9rifications : 2 erreurs, 2 avertissements");
  const struct {
    const char* kind;
    const char* question;
    const char* field;
  } rows[] = {{"Erreur", "2", "R\xE9ponse 1"},
              {"Erreur", "3", "Image"},
              {"Avertissement", "1", "R\xE9ponse 1"},
              {"Avertissement", "2", "Image"}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, r, 0), rows[r].kind) << r;
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, r, 1), rows[r].question) << r;
    EXPECT_EQ(atelier.Cell(IDC_DIAGNOSTICS, r, 2), rows[r].field) << r;
  }

  // A selected check shows its whole message on the message line; the
  // arrow keys walk the list, the focus staying there.
  HWND list = atelier.Control(IDC_DIAGNOSTICS);
  ASSERT_TRUE(atelier.SelectRow(IDC_DIAGNOSTICS, 0));
  EXPECT_EQ(atelier.Text(IDC_MESSAGE),
            "Question 2 : R\xE9ponse 1 est vide : rien de ce qu'un joueur tapera ne sera juste");
  ASSERT_TRUE(MoveFocus(list));
  ASSERT_TRUE(PostKey(list, VK_DOWN));
  ASSERT_TRUE(atelier.Settle());
  EXPECT_EQ(atelier.SelectedRow(IDC_DIAGNOSTICS), 1);
  EXPECT_EQ(FocusOf(atelier.main()), list);
  EXPECT_EQ(atelier.Text(IDC_MESSAGE), "Question 3 : Image : le fichier absent.jpg ne peut pas \xEAtre lu");
  ASSERT_TRUE(PostKey(list, VK_DOWN));
  ASSERT_TRUE(atelier.Settle());
  EXPECT_EQ(atelier.SelectedRow(IDC_DIAGNOSTICS), 2);
  ASSERT_TRUE(PostKey(list, VK_UP));
  ASSERT_TRUE(atelier.Settle());
  EXPECT_EQ(atelier.SelectedRow(IDC_DIAGNOSTICS), 1);
  EXPECT_EQ(atelier.SelectedRow(IDC_QUESTIONS), 0) << "walking the checks selects no question";

  // Enter goes to the question and the field.
  ASSERT_TRUE(PostKey(list, VK_RETURN));
  ASSERT_TRUE(atelier.Settle());
  EXPECT_EQ(atelier.SelectedRow(IDC_QUESTIONS), 2);
  EXPECT_EQ(FocusOf(atelier.main()), atelier.Control(IDC_PICTURE));
  EXPECT_EQ(atelier.Text(IDC_PICTURE), "absent.jpg");
}

}  // namespace
}  // namespace e2e

// The model filled from this test program's own resources, which carry the
// scrambled test quiz tests/win/quizzes/two_answers.toml.
#include <gtest/gtest.h>

#include <cstring>

#include "package/quiz_model.h"
#include "resources/resource_ids.h"

namespace {

// Each test starts from a freshly constructed model, and TearDown releases it even when the test
// has already released it itself, so releasing twice must be harmless.
struct ModelFixture : ::testing::Test {
  QuizModel model;
  void SetUp() override { ConstructQuizModel(&model); }
  void TearDown() override { ReleaseQuizModel(&model); }
};

// Before any package is loaded, the model claims two questions but has no question nodes, so
// looking up question 1 finds nothing; the text font stays null until something sets it.
TEST_F(ModelFixture, ConstructSetsDefaultsAndCreatesObjects) {
  EXPECT_STREQ(model.title, "Nom du velbo");
  EXPECT_STREQ(model.author, "Createur velbo");
  EXPECT_EQ(model.question_count, 2);
  EXPECT_EQ(model.answers_per_question, 1);
  EXPECT_EQ(model.first_question, nullptr);
  EXPECT_EQ(LookUpQuestion(&model, 1), nullptr);
  EXPECT_EQ(model.text_font, nullptr);
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(model.score_font), static_cast<HGDIOBJ>(model.title_font)}) {
    EXPECT_EQ(GetObjectType(object), static_cast<DWORD>(OBJ_FONT));
  }
  LOGFONTA font;
  // GetObjectA returns the number of bytes it wrote, so a result equal to sizeof(LOGFONTA) shows
  // the handle is a whole font.
  ASSERT_EQ(GetObjectA(model.score_font, sizeof font, &font), static_cast<int>(sizeof font));
  EXPECT_EQ(font.lfHeight, 25);
  EXPECT_STREQ(font.lfFaceName, "Arial");
  ASSERT_EQ(GetObjectA(model.title_font, sizeof font, &font), static_cast<int>(sizeof font));
  // A negative height asks Windows for a character height, while the score font's positive 25 is a
  // cell height.
  EXPECT_EQ(font.lfHeight, -15);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_TRUE(font.lfItalic);

  // The five brushes the constructor makes, each with the colour GetObjectA must report in its
  // LOGBRUSH.
  struct {
    HBRUSH brush;
    COLORREF colour;
  } brushes[] = {{model.back_brush, RGB(0x5A, 0x5F, 0x96)},
                 {model.wrong_brush, RGB(255, 0, 0)},
                 {model.anagram_brush, RGB(255, 100, 0)},
                 {model.near_brush, RGB(255, 203, 38)},
                 {model.question_brush, RGB(255, 255, 192)}};
  for (const auto& b : brushes) {
    LOGBRUSH info;
    ASSERT_EQ(GetObjectA(b.brush, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.lbColor, b.colour);
  }
}

TEST_F(ModelFixture, ReleaseDeletesEveryObjectAndEmptiesTheList) {
  AppendQuestion(&model, "a", "", "q");
  // The constructor leaves text_font null, so one is made here to show that release deletes it
  // too.
  model.text_font = CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ objects[] = {model.back_brush, model.wrong_brush, model.anagram_brush, model.near_brush,
                       model.question_brush, model.title_font, model.text_font, model.score_font};
  ReleaseQuizModel(&model);
  // GetObjectType gives 0 for a handle that has been deleted.
  for (HGDIOBJ object : objects) EXPECT_EQ(GetObjectType(object), 0u);
  EXPECT_EQ(model.first_question, nullptr);
  EXPECT_EQ(model.last_question, nullptr);
  ReleaseQuizModel(&model);  // null handles and an empty list are passed over
}

TEST_F(ModelFixture, LoadReadsTheScrambledPackageAndCodesFromResources) {
  LoadQuizPackage(&model);
  // The model keeps one byte per accented letter, so the expected strings use single-byte escapes.
  EXPECT_STREQ(model.title, "Quiz d'essai \xE0 deux r\xE9ponses");
  EXPECT_STREQ(model.author, "\xC9quipe Velbo");
  EXPECT_EQ(model.layout, static_cast<std::uint32_t>(kLayoutPictures));
  EXPECT_EQ(model.question_count, 3);
  EXPECT_EQ(model.answers_per_question, 2);
  EXPECT_EQ(model.note_kind, kNoteTextAndPicture);
  EXPECT_STREQ(model.answer_label_1, "Ville");
  EXPECT_STREQ(model.answer_label_2, "Pays");
  const QuestionNode* second = LookUpQuestion(&model, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_STREQ(second->answer_1, "Rome");
  EXPECT_STREQ(second->answer_2, "Italie");
  EXPECT_STREQ(second->question, "Colis\xE9" "e");
  EXPECT_STREQ(second->note, "Note deux");
  // Codes are indexed from 0, and codes[3], one past the three questions, comes back empty.
  EXPECT_STREQ(model.codes[0], "CODE-UN");
  EXPECT_STREQ(model.codes[2], "CODE-TROIS");
  EXPECT_STREQ(model.codes[3], "");
  EXPECT_STREQ(model.link_text, "https://velbo.fr/");
  EXPECT_STREQ(model.credit_text, "Velbo, lecteur de quiz");
  LOGBRUSH info;
  ASSERT_EQ(GetObjectA(model.back_brush, sizeof info, &info), static_cast<int>(sizeof info));
  // Loading replaces the default background colour 0x5A5F96 with the package's own colour.
  EXPECT_EQ(info.lbColor, RGB(0x10, 0x20, 0x30));
}

// The dialog templates carry only their style, size and font.
TEST(Resources, DialogTemplatesHaveTheirStylesAndFont) {
  struct {
    int id;
    DWORD style;
  } templates[] = {{IDD_QUESTION_PAGE, 0x40B00040}, {IDD_HEADER_PANEL, 0x40800040}};
  for (const auto& t : templates) {
    HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(t.id), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
    ASSERT_NE(info, nullptr) << t.id;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, info)));
    DLGTEMPLATE header;
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.style, t.style) << t.id;
    // cdit 0 means the templates declare no controls of their own.
    EXPECT_EQ(header.cdit, 0) << t.id;
    EXPECT_EQ(header.cx, 86);
    EXPECT_EQ(header.cy, 100);
    // After the header: menu, class, title (empty words), then the point size
    // and the face name, all UTF-16.
    const auto* words = reinterpret_cast<const WORD*>(bytes + 18);
    // Each of the first three words is 0, meaning no menu, the default class and an empty title;
    // the fourth is the point size, 8, read at byte 18 + 6.
    EXPECT_EQ(words[0], 0);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], 0);
    EXPECT_EQ(words[3], 8);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(words + 4)), L"MS Sans Serif");
  }
  // The icon and cursor resources must also be present in the program's resources and load.
  for (int id : {IDI_VELBO, IDI_PLAY, IDI_STOP}) {
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)), nullptr) << id;
  }
  EXPECT_NE(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDC_LINK_CURSOR)), nullptr);
}

}  // namespace

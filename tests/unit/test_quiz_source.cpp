// Reading a quiz source: names and values, Windows-1252 conversion, and the
// messages that point an author at the faulty line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/quiz_source.h"
#include "utils/text_encoding.h"

namespace {

TEST(QuizSource, ReadsTheSampleQuiz) {
  QuizSource quiz;
  std::string error;
  ASSERT_TRUE(ReadQuizSource(VELBO_SOURCE_DIR "/examples/capitales/quiz.toml", &quiz, &error)) << error;
  EXPECT_EQ(quiz.title, "Capitales d'Europe");
  EXPECT_EQ(quiz.author, "\xC9quipe Velbo");
  EXPECT_EQ(quiz.explanation, "Tapez le nom de la capitale et appuyez sur Entr\xE9" "e.");
  EXPECT_EQ(quiz.layout, 0u);
  EXPECT_EQ(quiz.note_kind, 2);
  EXPECT_EQ(quiz.answers_per_question, 1);
  ASSERT_EQ(quiz.questions.size(), 6u);
  EXPECT_EQ(quiz.questions[0].answer_1, "Paris");
  EXPECT_EQ(quiz.codes.size(), 6u);
  EXPECT_EQ(quiz.back_red, 0x5A);
  EXPECT_EQ(quiz.back_green, 0x5F);
  EXPECT_EQ(quiz.back_blue, 0x96);
}

TEST(QuizSource, NamesAndTwoAnswers) {
  QuizSource quiz;
  std::string error;
  ASSERT_TRUE(ParseQuizSource(R"(
title = "T"
layout = "video"
notes = "word-count"
colour = "#0A0B0C"
answer_labels = ["Ville", "Pays"]
[[question]]
answer = "Paris"
answer2 = "France"
)", "q.toml", &quiz, &error)) << error;
  EXPECT_EQ(quiz.layout, 3u);
  EXPECT_EQ(quiz.note_kind, 5);
  EXPECT_EQ(quiz.answers_per_question, 2);
  EXPECT_EQ(quiz.questions[0].answer_2, "France");
  EXPECT_EQ(quiz.answer_label_2, "Pays");
  EXPECT_EQ(quiz.back_blue, 0x0C);
}

TEST(QuizSource, ErrorsNameTheFileLineAndField) {
  const std::string q = "[[question]]\nanswer = \"a\"\n";
  struct Case {
    std::string toml;
    std::string expected;  // a part of the message
  } cases[] = {
      {"title = \"\xE2\x82\xAC ok\"\n" + q + "[[question]]\nanswer = \"\xE2\x9C\x93\"\n",
       "q.toml:5: question 2: answer holds U+2713"},
      {"layout = \"grid\"\n" + q, "layout must be one of \"text\", \"pictures\", \"audio\", \"video\""},
      {"colour = \"blue\"\n" + q, "colour must be written \"#RRGGBB\""},
      {"codes = \"a\"\n" + q, "q.toml:1: codes must be a list of texts"},
      {"question = 3\n", "q.toml:1: question must be a list of [[question]] tables"},
      {"title = \n", "q.toml:1:"},
      {"[[question]]\nanswer = \"a\"\nclip = \"a.wav\"\n",
       "q.toml:3: question 1: clip is only for the audio and video layouts"},
      {"layout = \"audio\"\n[[question]]\nanswer = \"a\"\npicture = \"a.wav\"\nclip = \"b.wav\"\n",
       "question 1: give the clip as clip or as picture, not both"},
  };
  for (const Case& c : cases) {
    QuizSource quiz;
    std::string error;
    EXPECT_FALSE(ParseQuizSource(c.toml, "q.toml", &quiz, &error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// A clip is the question's "IMG" 400 + n like a picture: `clip` names it
// in the audio and video layouts, `picture` still does.
TEST(QuizSource, ClipsOfTheMediaLayouts) {
  QuizSource quiz;
  std::string error;
  ASSERT_TRUE(ParseQuizSource(R"(
layout = "audio"
[[question]]
answer = "a"
clip = "clips/one.wav"
[[question]]
answer = "b"
picture = "clips/two.mp3"
[[question]]
answer = "c"
)", "q.toml", &quiz, &error)) << error;
  ASSERT_EQ(quiz.questions.size(), 3u);
  EXPECT_EQ(quiz.questions[0].picture, "clips/one.wav");
  EXPECT_EQ(quiz.questions[1].picture, "clips/two.mp3");
  EXPECT_EQ(quiz.questions[2].picture, "");
}

// The reader takes the quiz as written, whatever a player holds: those
// rules are the checks' (quiz_check.h), which velbo-pack and the Atelier
// share, so that a quiz the Atelier opens is the one velbo-pack checks.
TEST(QuizSource, ReadsWhatThePlayerCannotHoldAsWritten) {
  std::string many;
  for (int i = 0; i < 97; ++i) many += "[[question]]\nanswer = \"a\"\n";
  QuizSource quiz;
  std::string error;
  ASSERT_TRUE(ParseQuizSource(many, "q.toml", &quiz, &error)) << error;
  EXPECT_EQ(quiz.questions.size(), 97u);
  EXPECT_EQ(quiz.questions[96].line, 193);

  ASSERT_TRUE(ParseQuizSource("title = \"a|b\"\nexplanation = \"" + std::string(300, 'x') +
                                  "\"\ncodes = [\"UN\", \"DE\\nUX\", \"TROIS\"]\n"
                                  "layout = \"pictures\"\n[[question]]\nanswer2 = \"Seine\"\n"
                                  "[[question]]\nanswer = \"Loire\"\n",
                              "q.toml", &quiz, &error))
      << error;
  EXPECT_EQ(quiz.title, "a|b");
  EXPECT_EQ(quiz.explanation.size(), 300u);
  EXPECT_EQ(quiz.codes, (std::vector<std::string>{"UN", "DE\nUX", "TROIS"}));
  EXPECT_EQ(quiz.code_lines, (std::vector<int>{3, 3, 3}));
  EXPECT_EQ(quiz.answers_per_question, 2);  // as soon as one question has answer2
  ASSERT_EQ(quiz.questions.size(), 2u);
  EXPECT_EQ(quiz.questions[0].answer_1, "");
  EXPECT_EQ(quiz.questions[0].answer_line, 0);
  EXPECT_EQ(quiz.questions[1].answer_2, "");

  // A character with no Windows-1252 byte is an error, read as a '?' so
  // that the rest of the text stays.
  std::vector<Diagnostic> found;
  EXPECT_FALSE(ParseQuizSourceAll("title = \"Caf\xC3\xA9 \xE2\x9C\x93 ok\"\n[[question]]\nanswer = \"a\"\n",
                                  &quiz, &found));
  EXPECT_EQ(quiz.title, "Caf\xE9 ? ok");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].problem, Problem::kNoWindows1252);
}

// What reads writes back readable: the control characters of texts and of
// file names are written as escapes.
TEST(QuizSource, WritesBackEveryControlCharacterReadably) {
  QuizSource quiz;
  std::string error;
  ASSERT_TRUE(ParseQuizSource("layout = \"pictures\"\ntitle = \"a\\u0001b\\tc\"\n[[question]]\n"
                              "answer = \"x\\ny\"\npicture = \"\\n\\u001F\\\"\\\\\"\n",
                              "q.toml", &quiz, &error))
      << error;
  QuizSource again;
  ASSERT_TRUE(ParseQuizSource(QuizSourceText(quiz), "again.toml", &again, &error)) << error << "\n"
                                                                                   << QuizSourceText(quiz);
  EXPECT_EQ(again.title, "a\x01" "b\tc");
  EXPECT_EQ(again.questions[0].answer_1, "x\ny");
  EXPECT_EQ(again.questions[0].picture, "\n\x1F\"\\");
}

TEST(TextEncoding, ConvertsUtf8ToWindows1252) {
  struct Case {
    const char* utf8;
    const char* cp1252;
  } cases[] = {
      {"\xC3\xA9t\xC3\xA9", "\xE9t\xE9"},
      {"\xE2\x82\xAC \xC5\x93 \xE2\x80\x99", "\x80 \x9C \x92"},
      {"\xC3\xBF", "\xFF"},
  };
  for (const Case& c : cases) {
    std::string out;
    std::uint32_t bad = 0;
    ASSERT_TRUE(Utf8ToWindows1252(c.utf8, &out, &bad)) << c.utf8;
    EXPECT_EQ(out, c.cp1252);
    EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8);  // and back
  }
  EXPECT_EQ(Windows1252ToUtf8("a\x81" "b"), "a\xEF\xBF\xBD" "b");  // unassigned byte
  struct Bad {
    std::string utf8;
    std::uint32_t bad;
  } bad_cases[] = {
      {"\xC2\x81", 0x81},          // a C1 control with no byte of its own
      {"\xE2\x9C\x93", 0x2713},    // check mark
      {"\xF0\x9F\x98\x80", 0x1F600},
      {"\xC3", 0xFFFD},            // cut sequence
      {"\xC0\xAF", 0xFFFD},        // overlong
      {"\xED\xA0\x80", 0xFFFD},    // surrogate
      {"\xFF", 0xFFFD},
  };
  for (const Bad& c : bad_cases) {
    std::string out;
    std::uint32_t bad = 0;
    EXPECT_FALSE(Utf8ToWindows1252(c.utf8, &out, &bad));
    EXPECT_EQ(bad, c.bad);
  }
}

}  // namespace

// Packing a quiz into a player and unpacking it again gives back the same
// quiz: texts, answers, notes, codes, colour, and the bytes of every picture
// and clip; and the source written by unpacking reads back into it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "package/quiz_content.h"
#include "test_image.h"
#include "tools/file_bytes.h"
#include "tools/pack_player.h"
#include "tools/quiz_source.h"
#include "tools/unpack_player.h"

namespace {

namespace fs = std::filesystem;

// Codes past the last non-empty one say nothing.
std::vector<std::string> Codes(const QuizSource& quiz) {
  // Copies the codes so trailing empty entries can be dropped. For example {"A", "", ""} compares
  // as {"A"}, while {"", "A"} keeps its leading empty code because only the back is trimmed.
  std::vector<std::string> codes = quiz.codes;
  while (!codes.empty() && codes.back().empty()) codes.pop_back();
  return codes;
}

// The quiz as a player holds it, pictures aside.
void ExpectSameQuiz(const QuizSource& want, const QuizSource& got, const std::string& what) {
  // Every failure below is tagged with the case name, so a mismatch names the example, the image
  // width and the scrambling that produced it.
  SCOPED_TRACE(what);
  EXPECT_EQ(got.layout, want.layout);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.author, want.author);
  EXPECT_EQ(got.explanation, want.explanation);
  EXPECT_EQ(got.answer_label_1, want.answer_label_1);
  EXPECT_EQ(got.answer_label_2, want.answer_label_2);
  EXPECT_EQ(got.answers_per_question, want.answers_per_question);
  EXPECT_EQ(got.note_kind, want.note_kind);
  EXPECT_EQ(got.back_red, want.back_red);
  EXPECT_EQ(got.back_green, want.back_green);
  EXPECT_EQ(got.back_blue, want.back_blue);
  EXPECT_EQ(Codes(got), Codes(want));
  // On a count mismatch the ASSERT returns from this helper, so the loop below never indexes past
  // the shorter list.
  ASSERT_EQ(got.questions.size(), want.questions.size());
  for (std::size_t i = 0; i < want.questions.size(); ++i) {
    const QuizSourceQuestion& w = want.questions[i];
    const QuizSourceQuestion& g = got.questions[i];
    EXPECT_EQ(g.answer_1, w.answer_1) << "question " << i + 1;
    // A second answer is expected back only when the quiz has two answers a question; otherwise
    // the unpacked question must hold an empty one, whatever the source had.
    EXPECT_EQ(g.answer_2, want.answers_per_question == 2 ? w.answer_2 : "") << "question " << i + 1;
    EXPECT_EQ(g.question, w.question) << "question " << i + 1;
    // Likewise, a note survives only under note kinds for which PackageHoldsNotes is true; under
    // the others the unpacked note must be empty.
    EXPECT_EQ(g.note, PackageHoldsNotes(want.note_kind) ? w.note : "") << "question " << i + 1;
    // Only whether a picture is named is compared here. RoundTrip checks the bytes behind the
    // names by matching each unpacked file against the original path.
    EXPECT_EQ(g.picture.empty(), w.picture.empty()) << "question " << i + 1;
    EXPECT_EQ(g.answer_picture.empty(), w.answer_picture.empty()) << "question " << i + 1;
  }
}

// The first file whose name matches exactly wins. A missing name records a failure but returns an
// empty vector, so the caller's byte comparison fails too without stopping the test.
std::vector<std::uint8_t> FileNamed(const UnpackedQuiz& unpacked, const std::string& name) {
  for (const UnpackedFile& f : unpacked.files) {
    if (f.name == name) return f.bytes;
  }
  ADD_FAILURE() << name << " was not unpacked";
  return {};
}

// Packs `quiz` (pictures read from its paths) into a small executable, in
// both widths, scrambled and plain; unpacks it; checks texts and media
// bytes; and reads the written source back.
void RoundTrip(const QuizSource& quiz, const std::string& what) {
  // Each quiz is packed four ways: into PE32+ and PE32 images, each with scrambling on and off.
  for (bool plus : {true, false}) {
    for (bool scramble : {true, false}) {
      const std::string case_name = what + (plus ? " PE32+" : " PE32") + (scramble ? " scrambled" : " plain");
      std::vector<std::uint8_t> packed;
      std::string error;
      // The image from test_image::MakeImage is the bare player the quiz is written into, and
      // "quiz.toml" is given as the source name.
      ASSERT_TRUE(PackPlayer(quiz, "quiz.toml", scramble, test_image::MakeImage(plus), &packed, &error))
          << case_name << ": " << error;
      UnpackedQuiz unpacked;
      ASSERT_TRUE(UnpackPlayer(packed.data(), packed.size(), &unpacked, &error)) << case_name << ": " << error;
      // A clean round trip must leave no warnings; the first one is shown on failure.
      EXPECT_TRUE(unpacked.warnings.empty()) << case_name << ": " << unpacked.warnings[0];
      ExpectSameQuiz(quiz, unpacked.quiz, case_name);
      // The loop is bounded by both sizes because the size check in ExpectSameQuiz ends only that
      // helper, not this loop.
      for (std::size_t i = 0; i < quiz.questions.size() && i < unpacked.quiz.questions.size(); ++i) {
        const QuizSourceQuestion& q = quiz.questions[i];
        const QuizSourceQuestion& u = unpacked.quiz.questions[i];
        std::vector<std::uint8_t> original;
        if (!q.picture.empty()) {
          ASSERT_TRUE(ReadFileBytes(q.picture, &original)) << q.picture;
          // The unpacked question's picture name is looked up among the unpacked files, and those
          // bytes must equal the file at the source path.
          EXPECT_EQ(FileNamed(unpacked, u.picture), original) << case_name << ": " << q.picture;
        }
        if (!q.answer_picture.empty()) {
          ASSERT_TRUE(ReadFileBytes(q.answer_picture, &original)) << q.answer_picture;
          EXPECT_EQ(FileNamed(unpacked, u.answer_picture), original) << case_name << ": " << q.answer_picture;
        }
      }
      // The source text written from the unpacked quiz is parsed again, which checks that what
      // unpacking writes can be read and still holds the same quiz.
      QuizSource reread;
      ASSERT_TRUE(ParseQuizSource(QuizSourceText(unpacked.quiz), "unpacked.toml", &reread, &error))
          << case_name << ": " << error << "\n" << QuizSourceText(unpacked.quiz);
      ExpectSameQuiz(quiz, reread, case_name + ", source written back");
      // Picture names are compared with the unpacked quiz rather than the original, because the
      // written source refers to the files by the names unpacking gave them.
      for (std::size_t i = 0; i < reread.questions.size(); ++i) {
        EXPECT_EQ(reread.questions[i].picture, unpacked.quiz.questions[i].picture);
        EXPECT_EQ(reread.questions[i].answer_picture, unpacked.quiz.questions[i].answer_picture);
      }
    }
  }
}

// Every entry of the examples directory that holds a quiz.toml is round-tripped; entries without
// one are skipped.
TEST(QuizRoundTrip, EveryExample) {
  int examples = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(VELBO_SOURCE_DIR "/examples")) {
    const fs::path source = entry.path() / "quiz.toml";
    if (!fs::exists(source)) continue;
    ++examples;
    QuizSource quiz;
    std::string error;
    ASSERT_TRUE(ReadQuizSource(source.string(), &quiz, &error)) << error;
    RoundTrip(quiz, entry.path().filename().string());
  }
  // Requiring at least two examples keeps the test from passing when the directory walk finds
  // nothing.
  EXPECT_GE(examples, 2);
}

// Every byte a text may hold, TOML's own special characters among them.
std::string AllBytes(int start, std::size_t length) {
  // Walks byte values upward from start, wrapping modulo 256 and skipping the excluded bytes,
  // until length characters are collected. For example, AllBytes(0, 3) skips 0 and gives bytes 1,
  // 2, 3; a length of 0 gives an empty string.
  std::string s;
  for (int b = start; s.size() < length; ++b) {
    const char c = static_cast<char>(b % 256);
    if (c == '|' || c == '\r' || c == '\n' || c == '\0') continue;
    const unsigned char u = static_cast<unsigned char>(c);
    if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) continue;  // no character
    s += c;
  }
  return s;
}

// Each text field starts its byte walk at a different offset, so neighbouring fields and questions
// hold different texts.
QuizSource EdgeQuiz(std::uint32_t layout, int answers, int note_kind, int questions,
                    std::size_t text_length) {
  QuizSource quiz;
  quiz.layout = layout;
  quiz.answers_per_question = answers;
  quiz.note_kind = note_kind;
  quiz.title = AllBytes(1, text_length);
  quiz.author = "\"Auteur\" \\ \xC9quipe";
  quiz.explanation = AllBytes(0x80, text_length);
  quiz.answer_label_1 = "Ville";
  quiz.answer_label_2 = answers == 2 ? "Pays" : "";
  quiz.back_red = 0x00;
  quiz.back_green = 0xFF;
  quiz.back_blue = 0x7F;
  for (int i = 0; i < questions; ++i) {
    QuizSourceQuestion q;
    // Only the first answer in the text layout gets the full length; every other answer is capped
    // at 128 bytes.
    q.answer_1 = AllBytes(i + 0x20, layout == kLayoutText ? text_length : std::min<std::size_t>(text_length, 128));
    if (answers == 2) q.answer_2 = AllBytes(i + 0x40, std::min<std::size_t>(text_length, 128));
    q.question = AllBytes(i, text_length);
    if (PackageHoldsNotes(note_kind)) q.note = AllBytes(i + 7, text_length);
    quiz.questions.push_back(q);
    // Codes follow a three-question cycle: question 0 adds a full code, question 1 adds none,
    // question 2 adds an empty one. Five questions give {code, "", code}; 96 questions end on an
    // empty code, which Codes trims before comparing.
    if (i % 3 != 1) quiz.codes.push_back(i % 3 == 0 ? AllBytes(i + 3, text_length) : "");
  }
  return quiz;
}

TEST(QuizRoundTrip, EdgeQuizzes) {
  const struct {
    const char* what;
    QuizSource quiz;
  } cases[] = {
      {"96 questions, 259-byte texts", EdgeQuiz(kLayoutText, 1, kNoteText, 96, 259)},
      {"one question, empty texts", EdgeQuiz(kLayoutText, 1, kNoteNone, 1, 0)},
      {"two answers a question", EdgeQuiz(kLayoutPictures, 2, kNoteTextAndPicture, 30, 40)},
      {"notes kind none", EdgeQuiz(kLayoutPictures, 1, kNoteNone, 5, 20)},
      {"notes kind answer picture", EdgeQuiz(kLayoutPictures, 2, kNoteAnswerPicture, 5, 20)},
      {"notes kind note", EdgeQuiz(kLayoutAudio, 1, kNoteText, 5, 20)},
      {"notes kind note and answer picture", EdgeQuiz(kLayoutVideo, 2, kNoteTextAndPicture, 5, 20)},
      {"notes kind all at end", EdgeQuiz(kLayoutText, 1, kNoteAllAtEnd, 5, 20)},
      {"notes kind word count", EdgeQuiz(kLayoutPictures, 1, kNoteWordCount, 5, 20)},
  };
  // Each case goes through all four pack variants in RoundTrip.
  for (const auto& c : cases) RoundTrip(c.quiz, c.what);
}

TEST(QuizUnpack, WhatCannotBeUnpacked) {
  UnpackedQuiz unpacked;
  std::string error;
  // An image carrying no quiz resources must be refused with its own message.
  const std::vector<std::uint8_t> bare = test_image::MakeImage(true);
  EXPECT_FALSE(UnpackPlayer(bare.data(), bare.size(), &unpacked, &error));
  EXPECT_EQ(error, "holds no quiz: it is a bare player");
  // Bytes that are not an executable at all are refused, and the message carries the PE status
  // name.
  const std::string text(200, 'x');  // a text file, say
  EXPECT_FALSE(UnpackPlayer(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &unpacked, &error));
  EXPECT_EQ(error, "not a player executable: " + std::string(PeStatusName(kPeNotPe)));

  // A package whose bytes were damaged: the player would refuse it too.
  QuizSource quiz = EdgeQuiz(kLayoutText, 1, kNoteText, 3, 10);
  std::vector<PeResource> resources;
  ASSERT_TRUE(BuildQuizResources(quiz, "quiz.toml", false, 0x409, &resources, &error)) << error;
  // Halving the first resource's bytes damages the quiz, yet writing the resources still succeeds.
  // The failure therefore comes from reading the quiz, not from the image.
  resources[0].bytes.resize(resources[0].bytes.size() / 2);
  std::vector<std::uint8_t> damaged;
  ASSERT_EQ(WritePeResources(bare, resources, &damaged), kPeOk);
  EXPECT_FALSE(UnpackPlayer(damaged.data(), damaged.size(), &unpacked, &error));
  EXPECT_EQ(error, "its quiz cannot be read: the player would say \"Erreur dans le d\xC3\xA9" "cryptage des reponses\"");
}

}  // namespace

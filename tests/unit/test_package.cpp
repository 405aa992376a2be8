// Reading a decoded package, the codes and the built-in record, and the whole
// load with its outcomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "package/builtin_record.h"
#include "package/lzw_decode.h"
#include "package/package_load.h"
#include "package/package_parse.h"
#include "package/quiz_content.h"
#include "package/scramble.h"
#include "tools/lzw_encode.h"
#include "tools/package_write.h"

namespace {

// Built from explicit-length strings, embedded zero bytes survive into the buffer.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Each test gets content freshly set to its initial values, and FreeQuestions in the destructor
// releases any question list built, so the sanitizer build sees no leak.
struct Content {
  QuizContent c;
  Content() { InitQuizContent(&c); }
  ~Content() { FreeQuestions(&c); }
  QuizContent* operator->() { return &c; }
  QuizContent* get() { return &c; }
};

int Parse(const std::string& text, QuizContent* content) {
  std::vector<std::uint8_t> bytes = Bytes(text);
  return ParsePackage(bytes.data(), bytes.size(), content);
}

// The smallest package: one question with one answer, note kind 0.
const std::string kSmallest = std::string("X\x01\x01\x01", 4) + "Titre|Auteur|Expl|L1|L2|" +
                              "Paris|Capitale ?|" + std::string("\x00", 1) + "\x11\x22\x33";

// 'X', layout byte 1 (stored less one, as 0), 1 question, 1 answer; then five '|'-ended texts;
// then the answer and the question; then note kind 0, which carries nothing; then three colour
// bytes.
TEST(ParsePackage, ReadsTheSmallestPackage) {
  Content m;
  ASSERT_EQ(Parse(kSmallest, m.get()), kParseOk);
  EXPECT_EQ(m->layout, 0u);
  EXPECT_EQ(m->question_count, 1);
  EXPECT_EQ(m->answers_per_question, 1);
  EXPECT_STREQ(m->title, "Titre");
  EXPECT_STREQ(m->author, "Auteur");
  EXPECT_STREQ(m->explanation, "Expl");
  EXPECT_STREQ(m->answer_label_1, "L1");
  EXPECT_STREQ(m->answer_label_2, "L2");
  ASSERT_NE(m->first_question, nullptr);
  EXPECT_EQ(m->first_question, m->last_question);
  EXPECT_STREQ(m->first_question->answer_1, "Paris");
  EXPECT_STREQ(m->first_question->answer_2, "");
  EXPECT_STREQ(m->first_question->question, "Capitale ?");
  EXPECT_STREQ(m->first_question->note, "");
  EXPECT_EQ(m->first_question->solved, 0);
  EXPECT_EQ(m->note_kind, 0);
  EXPECT_EQ(m->back_red, 0x11);
  EXPECT_EQ(m->back_green, 0x22);
  EXPECT_EQ(m->back_blue, 0x33);
}

// With two answers per question each question reads three texts; kind 2 then reads one note per
// question, and "abc" is left for the colour.
TEST(ParsePackage, TwoAnswersPerQuestionReadThreeTexts) {
  Content m;
  std::string text = std::string("X\x02\x02\x02", 4) + "T|A|E|Ville|Pays|" + "Paris|France|q1|" +
                     "Rome|Italie|q2|" + std::string("\x02", 1) + "n1|n2|" + "abc";
  ASSERT_EQ(Parse(text, m.get()), kParseOk);
  EXPECT_EQ(m->layout, 1u);
  // Questions are numbered from 1.
  const QuestionNode* q2 = LookUpQuestion(m.get(), 2);
  EXPECT_STREQ(q2->answer_1, "Rome");
  EXPECT_STREQ(q2->answer_2, "Italie");
  EXPECT_STREQ(q2->question, "q2");
  EXPECT_STREQ(q2->note, "n2");
  EXPECT_STREQ(LookUpQuestion(m.get(), 1)->note, "n1");
  EXPECT_EQ(m->back_red, 'a');
  EXPECT_EQ(m->back_blue, 'c');
}

// Kind 3 carries two texts per question, the second dropped; kinds 2 and 4
// one note; the others nothing, so the colour follows the kind byte.
TEST(ParsePackage, NoteKindsDecideWhatFollowsTheKindByte) {
  // Each case has one answer and two questions; whatever the kind reads, "RGB" must still land on
  // the colour.
  struct Case {
    char kind;
    std::string after_kind;
    const char* note_1;
    const char* note_2;
  } cases[] = {
      {0, "", "", ""},
      {1, "", "", ""},
      {2, "N1|N2|", "N1", "N2"},
      {3, "N1|drop1|N2|drop2|", "N1", "N2"},
      {4, "N1|N2|", "N1", "N2"},
      {5, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Content m;
    std::string text = std::string("X\x01\x02\x01", 4) + "T|A|E|||" + "a1|q1|a2|q2|" +
                       std::string(1, c.kind) + c.after_kind + "RGB";
    ASSERT_EQ(Parse(text, m.get()), kParseOk);
    EXPECT_EQ(m->note_kind, c.kind);
    EXPECT_STREQ(LookUpQuestion(m.get(), 1)->note, c.note_1);
    EXPECT_STREQ(LookUpQuestion(m.get(), 2)->note, c.note_2);
    EXPECT_EQ(m->back_red, 'R');
    EXPECT_EQ(m->back_green, 'G');
    EXPECT_EQ(m->back_blue, 'B');
  }
}

// With zero questions, kind 2 reads zero notes, so "xyz" follows the kind byte directly as the
// colour.
TEST(ParsePackage, NoQuestionsStillReadsKindAndColour) {
  Content m;
  ASSERT_EQ(Parse(std::string("X\x01\x00\x01", 4) + "T|A|E|||" + "\x02" + "xyz", m.get()), kParseOk);
  EXPECT_EQ(m->question_count, 0);
  EXPECT_EQ(m->first_question, nullptr);
  EXPECT_EQ(m->note_kind, 2);
  EXPECT_EQ(m->back_blue, 'z');
}

// A 259-byte title is kept whole (260 is rejected below); "Ex\0pl" runs to its '|' but the stored
// text stops at the zero byte, and "|||" then ends the explanation and both empty labels.
TEST(ParsePackage, TextsEndAtAZeroByteAndAtTheirField) {
  Content m;
  std::string title(259, 'T');
  std::string text = std::string("X\x01\x01\x01", 4) + title + "|A|" + std::string("Ex\0pl", 5) +
                     "|||" + "|q|" + std::string("\x00", 1) + "RGB";
  ASSERT_EQ(Parse(text, m.get()), kParseOk);
  EXPECT_EQ(std::string(m->title), title);
  EXPECT_STREQ(m->explanation, "Ex");
  EXPECT_STREQ(m->first_question->answer_1, "");  // a lone '|' is an empty text
  EXPECT_STREQ(m->answer_label_1, "");
}

// The header is checked before any text: the 97-question case is rejected without any kind byte or
// colour after it.
TEST(ParsePackage, RejectsMalformedPackages) {
  const std::string texts = "T|A|E|||a|q|";
  struct Case {
    const char* what;
    std::string text;
    int status;
  } cases[] = {
      {"layout 0", std::string("X\x00\x01\x01", 4) + texts + std::string("\0RGB", 4), kParseBadHeader},
      {"layout 5", std::string("X\x05\x01\x01", 4) + texts + std::string("\0RGB", 4), kParseBadHeader},
      {"97 questions", std::string("X\x01\x61\x01", 4) + texts, kParseBadHeader},
      {"0 answers", std::string("X\x01\x01\x00", 4) + texts + std::string("\0RGB", 4), kParseBadHeader},
      {"3 answers", std::string("X\x01\x01\x03", 4) + texts + std::string("\0RGB", 4), kParseBadHeader},
      {"note kind 6", std::string("X\x01\x01\x01", 4) + texts + "\x06RGB", kParseBadHeader},
      {"260-byte title", std::string("X\x01\x01\x01", 4) + std::string(260, 'T') + "|A|E|||a|q|" +
                             std::string("\0RGB", 4), kParseTextTooLong},
      {"260-byte note", std::string("X\x01\x01\x01", 4) + texts + "\x02" + std::string(260, 'n') + "|RGB",
       kParseTextTooLong},
      {"dropped text of any length", std::string("X\x01\x01\x01", 4) + texts + "\x03" + "n|" +
                                         std::string(400, 'd') + "|RGB", kParseOk},
      {"no colour", std::string("X\x01\x01\x01", 4) + texts + std::string("\0RG", 3), kParseTruncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content m;
    EXPECT_EQ(Parse(c.text, m.get()), c.status);
  }
}

// Every prefix of a good package is cut short somewhere; none may read past
// its end (the sanitizer build watches the reads).
TEST(ParsePackage, EveryTruncationIsRejected) {
  // A prefix of length n, from 0 to one short of the whole, must report kParseTruncated; only the
  // full text parses.
  QuizSource quiz;
  quiz.title = "Titre";
  quiz.answers_per_question = 2;
  quiz.note_kind = kNoteTextAndPicture;
  quiz.questions = {{"a1", "b1", "q1", "n1", "", ""}, {"a2", "b2", "q2", "n2", "", ""}};
  std::vector<std::uint8_t> full = BuildPackageText(quiz);
  for (std::size_t n = 0; n < full.size(); ++n) {
    std::vector<std::uint8_t> prefix(full.begin(), full.begin() + n);
    Content m;
    EXPECT_EQ(ParsePackage(prefix.data(), prefix.size(), m.get()), kParseTruncated) << n;
  }
  Content m;
  EXPECT_EQ(ParsePackage(full.data(), full.size(), m.get()), kParseOk);
}

// Lines end in CRLF; extra lines are ignored, missing lines leave empty codes, and a last line
// without its end still counts.
TEST(ParseCodes, ReadsOneCodePerQuestionLine) {
  struct Case {
    const char* what;
    std::string text;
    int questions;
    std::vector<std::string> codes;
  } cases[] = {
      {"three lines", "UN\r\nDEUX\r\nTROIS\r\n", 3, {"UN", "DEUX", "TROIS"}},
      {"more lines than questions", "UN\r\nDEUX\r\nTROIS\r\n", 2, {"UN", "DEUX", ""}},
      {"fewer lines than questions", "UN\r\n", 3, {"UN", "", ""}},
      {"last line without its end", "UN\r\nDEUX", 2, {"UN", "DEUX"}},
      {"empty lines", "\r\n\r\nC\r\n", 3, {"", "", "C"}},
      {"no questions", "UN\r\n", 0, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content m;
    // ParseCodes takes the number of codes to read from the content, so the count is set directly.
    m->question_count = c.questions;
    std::vector<std::uint8_t> bytes = Bytes(c.text);
    ParseCodes(bytes.data(), bytes.size(), m.get());
    for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(m->codes[i], c.codes[i]) << i;
  }
}

// Only the first 259 bytes of an overlong line are kept, and the rest of that line is skipped, so
// the next code is "SUITE" rather than the overflow.
TEST(ParseCodes, CutsAnOverlongLineToItsField) {
  Content m;
  m->question_count = 2;
  std::vector<std::uint8_t> bytes = Bytes(std::string(300, 'C') + "\r\nSUITE\r\n");
  ParseCodes(bytes.data(), bytes.size(), m.get());
  EXPECT_EQ(std::string(m->codes[0]), std::string(259, 'C'));
  EXPECT_STREQ(m->codes[1], "SUITE");
}

TEST(BuiltinRecord, DecodesToTheLinkAndTheCreditLine) {
  std::vector<std::uint8_t> text;
  // The built-in record is a compressed block: it is decoded first, then parsed into the link and
  // credit texts.
  ASSERT_EQ(LzwDecode(kBuiltinRecord, kBuiltinRecordSize, &text), kLzwOk);
  Content m;
  ASSERT_TRUE(ParseBuiltinRecord(text.data(), text.size(), m.get()));
  EXPECT_STREQ(m->link_text, "https://velbo.fr/");
  EXPECT_STREQ(m->credit_text, "Velbo, lecteur de quiz");
}

TEST(BuiltinRecord, RejectsMissingAndOverlongTexts) {
  // Texts without their closing '|' fail, as does a 25-byte link, longer than its field allows.
  const char* bad[] = {"", "V", "VBlink-without-end", "VBlink|credit-without-end",
                       "VB0123456789012345678901234|credit|"};  // a 25-byte link
  for (const char* text : bad) {
    Content m;
    std::vector<std::uint8_t> bytes = Bytes(text);
    EXPECT_FALSE(ParseBuiltinRecord(bytes.data(), bytes.size(), m.get())) << text;
  }
}

// --- The whole load -------------------------------------------------------

std::vector<std::uint8_t> Pack(const std::vector<std::uint8_t>& text, bool scramble) {
  std::vector<std::uint8_t> block;
  EXPECT_EQ(PackBlock(text, scramble, &block), kLzwEncodeOk);
  return block;
}

// Colours 1, 2, 3 let the tests below tell loaded values from the defaults 0x5A, 0x5F, 0x96.
QuizSource SampleQuiz() {
  QuizSource quiz;
  quiz.title = "Capitales";
  quiz.author = "Moi";
  quiz.note_kind = kNoteText;
  quiz.questions = {{"Paris", "", "France ?", "Note 1", "", ""}, {"Rome", "", "Italie ?", "Note 2", "", ""}};
  quiz.codes = {"BRONZE", "OR"};
  quiz.back_red = 1;
  quiz.back_green = 2;
  quiz.back_blue = 3;
  return quiz;
}

// view hands out pointers into the vectors, so a Blocks must outlive every QuizBlocks taken from
// it; a missing block is a null pointer with size 0.
struct Blocks {
  std::vector<std::uint8_t> package, codes;
  QuizBlocks view(bool with_package = true, bool with_codes = true) const {
    return QuizBlocks{kBuiltinRecord,
                      kBuiltinRecordSize,
                      with_package ? package.data() : nullptr,
                      with_package ? package.size() : 0,
                      with_codes ? codes.data() : nullptr,
                      with_codes ? codes.size() : 0};
  }
};

Blocks PackSample(bool scramble) {
  return {Pack(BuildPackageText(SampleQuiz()), scramble), Pack(BuildCodesText(SampleQuiz()), scramble)};
}

TEST(LoadQuiz, ReadsPlainAndScrambledBlocksAlike) {
  // Both packings must load the same, so LoadQuiz is given no flag saying which one it receives.
  for (bool scramble : {false, true}) {
    SCOPED_TRACE(scramble);
    Blocks blocks = PackSample(scramble);
    Content m;
    ASSERT_EQ(LoadQuiz(m.get(), blocks.view(), nullptr), kLoadOk);
    EXPECT_STREQ(m->title, "Capitales");
    EXPECT_EQ(m->question_count, 2);
    EXPECT_STREQ(LookUpQuestion(m.get(), 2)->note, "Note 2");
    EXPECT_STREQ(m->codes[0], "BRONZE");
    EXPECT_STREQ(m->codes[1], "OR");
    EXPECT_EQ(m->back_blue, 3);
    EXPECT_STREQ(m->credit_text, "Velbo, lecteur de quiz");
  }
}

// The source has two answers per question, yet the loaded quiz has one, and the question text
// stays in `question` instead of shifting into answer_2.
TEST(LoadQuiz, TheTextListPlaysOneAnswerPerQuestion) {
  QuizSource quiz = SampleQuiz();
  quiz.answers_per_question = 2;
  quiz.questions[0].answer_2 = "France";
  Blocks blocks{Pack(BuildPackageText(quiz), true), Pack(BuildCodesText(quiz), true)};
  Content m;
  ASSERT_EQ(LoadQuiz(m.get(), blocks.view(), nullptr), kLoadOk);
  EXPECT_EQ(m->answers_per_question, 1);
  EXPECT_STREQ(m->first_question->answer_1, "Paris");
  EXPECT_STREQ(m->first_question->question, "France ?");
}

// Scrambling keeps the size and first byte and changes later bytes, enough that a plain decode
// fails.
TEST(LoadQuiz, ScramblingLeavesTheFirstByteAndMakesThePlainDecodeFail) {
  Blocks plain = PackSample(false);
  Blocks scrambled = PackSample(true);
  ASSERT_EQ(plain.package.size(), scrambled.package.size());
  EXPECT_EQ(plain.package[0], scrambled.package[0]);
  EXPECT_NE(plain.package, scrambled.package);
  std::vector<std::uint8_t> text;
  EXPECT_NE(LzwDecode(scrambled.package.data(), scrambled.package.size(), &text), kLzwOk);
}

// A missing package gives a test quiz of 7 questions held in only two nodes; lookups 2 to 7 all
// return the second node. The codes block is present but left unread, while the built-in record is
// still read.
TEST(LoadQuiz, WithoutAPackageFillsTheTestQuiz) {
  Blocks blocks = PackSample(true);
  Content m;
  ASSERT_EQ(LoadQuiz(m.get(), blocks.view(false, true), nullptr), kLoadTestQuiz);
  EXPECT_STREQ(m->title, "Nom du velbo");
  EXPECT_STREQ(m->explanation, "Explications du velbo");
  EXPECT_STREQ(m->answer_label_1, "TEST");
  EXPECT_EQ(m->answers_per_question, 2);
  EXPECT_EQ(m->note_kind, 3);
  EXPECT_EQ(m->question_count, 7);
  EXPECT_EQ(m->layout, 1u);
  EXPECT_EQ(m->back_red, 0x33);
  EXPECT_EQ(m->back_green, 0x66);
  EXPECT_EQ(m->back_blue, 0xFF);
  EXPECT_STREQ(m->codes[0], "");  // the codes are not read
  QuestionNode* second = m->first_question->next;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->next, nullptr);
  for (int n = 2; n <= 7; ++n) EXPECT_EQ(LookUpQuestion(m.get(), n), second) << n;
  EXPECT_STREQ(second->question, "emplacement");
  EXPECT_STREQ(second->answer_2, "TEST");
  EXPECT_STREQ(m->link_text, "https://velbo.fr/");
}

// Half a block and a well-formed block whose texts never end (header: 5 questions, no '|') both
// fail; the content returns to its initial values except a question count of 0, and the built-in
// credit survives.
TEST(LoadQuiz, AnUnreadablePackageLeavesNoQuestion) {
  Blocks good = PackSample(true);
  std::vector<std::uint8_t> cut(good.package.begin(), good.package.begin() + good.package.size() / 2);
  std::vector<std::uint8_t> not_a_package = Pack(Bytes("X\x01\x05\x01no bars at all"), true);
  for (const auto& package : {cut, not_a_package}) {
    Blocks blocks{package, good.codes};
    Content m;
    ASSERT_EQ(LoadQuiz(m.get(), blocks.view(), nullptr), kLoadPackageFailed);
    EXPECT_EQ(m->question_count, 0);
    EXPECT_EQ(m->first_question, nullptr);
    EXPECT_STREQ(m->title, "Nom du velbo");
    EXPECT_STREQ(m->codes[0], "");
    EXPECT_EQ(m->back_red, 0x5A);
    EXPECT_STREQ(m->credit_text, "Velbo, lecteur de quiz");
  }
}

TEST(LoadQuiz, MissingOrBrokenCodesKeepTheQuiz) {
  Blocks good = PackSample(true);
  // Two bytes are too few for a block to decode; the loop tries them and then no codes block at
  // all.
  std::vector<std::uint8_t> broken(good.codes.begin(), good.codes.begin() + 2);
  for (bool missing : {true, false}) {
    Blocks blocks{good.package, broken};
    Content m;
    ASSERT_EQ(LoadQuiz(m.get(), blocks.view(true, !missing), nullptr), kLoadCodesFailed);
    EXPECT_EQ(m->question_count, 2);
    EXPECT_STREQ(m->title, "Capitales");
    EXPECT_STREQ(m->codes[0], "");
  }
}

// Only the pointer changes, so the record is read at its usual size from zeros; the load stops
// before the package, and the link stays empty.
TEST(LoadQuiz, ABrokenBuiltinRecordStopsTheLoad) {
  Blocks blocks = PackSample(true);
  QuizBlocks view = blocks.view();
  const std::uint8_t zeros[70] = {};
  view.builtin = zeros;
  Content m;
  ASSERT_EQ(LoadQuiz(m.get(), view, nullptr), kLoadBuiltinFailed);
  EXPECT_EQ(m->question_count, 0);
  EXPECT_STREQ(m->title, "Nom du velbo");
  EXPECT_STREQ(m->link_text, "");
}

TEST(LoadQuiz, MessagesAreTheExactBytes) {
  EXPECT_EQ(LoadOutcomeMessage(kLoadOk), nullptr);
  // The literal is split after \xE9 because a hex escape would otherwise take the following 'c' as
  // another hex digit.
  EXPECT_EQ(std::string(LoadOutcomeMessage(kLoadBuiltinFailed)), "Erreur dans le d\xE9" "cryptage");
  EXPECT_EQ(std::string(LoadOutcomeMessage(kLoadPackageFailed)),
            "Erreur dans le d\xE9" "cryptage des reponses");
  EXPECT_EQ(std::string(LoadOutcomeMessage(kLoadCodesFailed)), "Erreur dans le d\xE9" "cryptage des codes");
  EXPECT_EQ(std::string(kMessageOutOfMemory), "Impossible d'allouer la memoire");
}

// The initial count is 2 while the list is empty, so lookup gives null; once filled, index 0
// returns the first node and 96 the last, and a 300-byte answer is cut to 259.
TEST(QuizContent, InitialValuesAndLookUp) {
  Content m;
  EXPECT_STREQ(m->title, "Nom du velbo");
  EXPECT_STREQ(m->author, "Createur velbo");
  EXPECT_EQ(m->question_count, 2);
  EXPECT_EQ(m->answers_per_question, 1);
  EXPECT_EQ(m->back_red, 0x5A);
  EXPECT_EQ(m->back_green, 0x5F);
  EXPECT_EQ(m->back_blue, 0x96);
  EXPECT_EQ(LookUpQuestion(m.get(), 1), nullptr);
  std::string long_text(300, 'x');
  ASSERT_TRUE(AppendQuestion(m.get(), long_text.c_str(), "", "q1"));
  ASSERT_TRUE(AppendQuestion(m.get(), "a2", "b2", "q2"));
  EXPECT_EQ(std::string(m->first_question->answer_1), std::string(259, 'x'));
  EXPECT_EQ(m->first_question->next, m->last_question);
  EXPECT_EQ(m->last_question->prev, m->first_question);
  EXPECT_EQ(LookUpQuestion(m.get(), 0), m->first_question);
  EXPECT_EQ(LookUpQuestion(m.get(), 1), m->first_question);
  EXPECT_EQ(LookUpQuestion(m.get(), 96), m->last_question);
  // FreeQuestions clears both ends, so the destructor's second call finds an empty list.
  FreeQuestions(m.get());
  EXPECT_EQ(m->first_question, nullptr);
  EXPECT_EQ(m->last_question, nullptr);
}

}  // namespace

// The web page's core, called through its C interface as the page calls it:
// a quiz opened from blocks packed as a player carries them, boxes graded
// with what each change does, F1, the answers file both ways, and no
// accepted answer ever in what the core answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/package_write.h"
#include "webcore/core_api.h"

namespace {

std::string Result() {
  return std::string(reinterpret_cast<const char*>(velbo_result()), velbo_result_size());
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// Opens `quiz` packed and scrambled, as velbo-pack packs it; the quiz's
// description.
std::string Open(const QuizSource& quiz, int* outcome = nullptr) {
  std::vector<std::uint8_t> package, codes;
  EXPECT_EQ(PackBlock(BuildPackageText(quiz), true, &package), 0);
  EXPECT_EQ(PackBlock(BuildCodesText(quiz), true, &codes), 0);
  const int status = velbo_open(package.data(), static_cast<std::uint32_t>(package.size()), codes.data(),
                                static_cast<std::uint32_t>(codes.size()));
  if (outcome != nullptr) *outcome = status;
  return Result();
}

std::string Check(int box, const std::string& typed) {
  velbo_check(box, reinterpret_cast<const std::uint8_t*>(typed.data()), static_cast<std::uint32_t>(typed.size()));
  return Result();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

QuizSource Pictures(int note_kind) {
  QuizSource quiz;
  quiz.layout = 1;
  quiz.note_kind = note_kind;
  quiz.title = "Fleuves <b>&</b>";
  for (const char* answer : {"Loire", "Seine", "Rh\xF4ne"}) {
    QuizSourceQuestion q;
    q.answer_1 = answer;
    q.note = std::string("Note de ") + answer;
    quiz.questions.push_back(q);
  }
  quiz.codes = {"UN", "", "TROIS"};
  return quiz;
}

TEST(WebCore, OpensAQuizAndTellsNoAcceptedAnswer) {
  int outcome = -1;
  const std::string quiz = Open(Pictures(2), &outcome);
  EXPECT_EQ(outcome, 0);
  EXPECT_TRUE(Has(quiz, "\"title\":\"Fleuves \\u003cb\\u003e\\u0026\\u003c/b\\u003e\"")) << quiz;
  EXPECT_TRUE(Has(quiz, "\"questionCount\":3"));
  EXPECT_TRUE(Has(quiz, "\"note\":\"Note de Rh\xC3\xB4ne\",\"noteShown\":false")) << quiz;
  EXPECT_TRUE(Has(quiz, "\"right\":\"#00FF00\""));
  for (const char* answer : {"\"Loire\"", "\"Seine\"", "\"Rh\xC3\xB4ne\""}) EXPECT_FALSE(Has(quiz, answer)) << answer;

  // A package that cannot be read gives the player's message, and no quiz.
  std::vector<std::uint8_t> broken = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(velbo_open(broken.data(), 8, broken.data(), 8), 3);
  EXPECT_TRUE(Has(Result(), "\"message\":\"Erreur dans le d\xC3\xA9" "cryptage des reponses\"")) << Result();
  EXPECT_TRUE(Has(Result(), "\"questionCount\":0"));
  EXPECT_EQ(velbo_check(1, nullptr, 0), 0);
}

TEST(WebCore, GradesBoxesByThePlayersRules) {
  Open(Pictures(2));
  const struct {
    int box;
    const char* typed;
    std::vector<std::string> said;
  } steps[] = {
      {1, "loire", {"\"verdict\":\"BRAVO\"", "\"paint\":\"right\"", "\"showSolved\":true", "\"scoreText\":\" 1 / 3\"",
                    "\"code\":\"UN\""}},
      {1, "loire", {"\"changed\":false"}},
      {2, "Sene", {"\"verdict\":\"Quasiment\"", "\"paint\":\"near\"", "\"code\":\"UN\""}},
      {1, "Rome", {"\"verdict\":\"FAUX\"", "\"hideNote\":true", "\"solved\":false", "\"scoreText\":\" 0 / 3\"",
                   "\"code\":\"      \""}},
      // What a tablet types: curly quotes, a combining accent.
      {3, "rho\xCC\x82ne", {"\"verdict\":\""}},
  };
  for (const auto& step : steps) {
    const std::string said = Check(step.box, step.typed);
    for (const std::string& part : step.said) EXPECT_TRUE(Has(said, part)) << step.typed << ": " << said;
  }
}

TEST(WebCore, AllNotesAtTheEndAndF1) {
  Open(Pictures(4));
  const std::string typed = "Loire";
  velbo_try_everywhere(2, reinterpret_cast<const std::uint8_t*>(typed.data()), 5);
  const std::string said = Result();
  // Every box not right tried with the text: one right, two wrong.
  EXPECT_TRUE(Has(said, "\"box\":1")) << said;
  EXPECT_TRUE(Has(said, "\"box\":3")) << said;
  EXPECT_TRUE(Has(said, "\"scoreText\":\" 1 / 3\"")) << said;
  Check(2, "Seine");
  EXPECT_FALSE(Has(Result(), "\"revealAllNotes\":true"));
  Check(3, "Rh\xC3\xB4ne");
  EXPECT_TRUE(Has(Result(), "\"revealAllNotes\":true")) << Result();
}

TEST(WebCore, AnswersFileBothWays) {
  Open(Pictures(0));
  // Texts as the page holds them, each ended by a NUL.
  static const char kTexts[] = "Loire\0caf\xC3\xA9 5 \xE2\x82\xAC\0deux\nlignes";
  const std::string texts(kTexts, sizeof kTexts);
  velbo_answers_file(reinterpret_cast<const std::uint8_t*>(texts.data()), static_cast<std::uint32_t>(texts.size()));
  EXPECT_EQ(Result(), "Loire\r\ncaf\xE9 5 \x80\r\ndeux\r\n");

  const std::vector<std::uint8_t> file = Bytes("Loire\r\nS\xE9ine\rRh\xF4ne\n");
  EXPECT_EQ(velbo_read_answers(file.data(), static_cast<std::uint32_t>(file.size())), 3);
  EXPECT_EQ(Result(), "{\"lines\":3,\"texts\":[\"Loire\",\"S\xC3\xA9ine\",\"Rh\xC3\xB4ne\"]}");
  const std::vector<std::uint8_t> longer = Bytes("a\r\nb\r\nc\r\nd\r\n");
  EXPECT_EQ(velbo_read_answers(longer.data(), static_cast<std::uint32_t>(longer.size())), 4);
}

TEST(WebCore, HashAndSwap) {
  std::vector<std::uint8_t> a = {1, 2, 3}, b = {4};
  velbo_hash(a.data(), 3, b.data(), 1);
  const std::string first = Result();
  EXPECT_EQ(first.size(), 16u);
  velbo_hash(a.data(), 2, b.data(), 1);
  EXPECT_NE(Result(), first);
  std::vector<std::uint8_t> picture = {0x12, 0xAB};
  velbo_unswap(picture.data(), 2);
  EXPECT_EQ(picture, (std::vector<std::uint8_t>{0x21, 0xBA}));
}

}  // namespace

// Grading of typed answers: the verdict table, the shared verdict texts and
// the steps whose faults the verdicts alone would hide.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grading/grade_answer.h"
#include "grading/verdicts.h"

namespace {

struct GradeCase {
  std::string accepted;
  std::string typed;
  const char* expected;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// EXPECT_EQ on const char* compares the pointers: a verdict must be the
// shared constant itself, since scoring and colouring compare against it.
TEST(GradeAnswer, VerdictTable) {
  const std::string k259 = Repeat('X', 259);
  const std::vector<GradeCase> cases = {
      // Normalisation: case of a-z, outer spaces, empty boxes.
      {"Paris", "paris", kVerdictRight},
      {"Paris", "PARIS", kVerdictRight},
      {"Paris", "  Paris  ", kVerdictRight},
      {"  paris ", "Paris", kVerdictRight},
      {"Paris", "", kVerdictEmpty},
      {"Paris", "     ", kVerdictEmpty},
      {"l'eau-de-vie 2", "L'EAU-DE-VIE 2", kVerdictRight},
      // Only 0x20 is a blank: a tab is one more byte.
      {"Paris", "\tParis", kVerdictOneEdit},
      {"Paris", "Paris\t", kVerdictOneEdit},
      // Only a-z fold: '`' and '{' sit next to the range, accents never fold.
      {"@[@[", "`{`{", kVerdictWrong},
      {"\xE9t\xE9", "\xC9T\xC9", kVerdictWrong},
      {"\xE9t\xE9s", "\xC9T\xC9S", kVerdictTwoEdits},
      {"Paris", "P\xE2ris", kVerdictOneEdit},

      // Edit distance and anagrams.
      {"Paris", "Pari", kVerdictOneEdit},
      {"Paris", "Par", kVerdictTwoEdits},
      {"Paris", "sirap", kVerdictAnagram},
      {"Paris", "Pairs", kVerdictAnagram},  // a swap is d = 2: anagram first
      {"\xE9t\xE9s", "s\xE9t\xE9", kVerdictAnagram},
      {"chat", "chats", kVerdictOneEdit},    // before containment
      {"chat", "chatte", kVerdictTwoEdits},  // before containment

      // Short answers (a <= 3) are right, wrong or empty; a = 4 is not short.
      {"Oui", "oui", kVerdictRight},
      {"Oui", "Ouix", kVerdictWrong},
      {"Oui", "", kVerdictEmpty},
      {"cat", "cats", kVerdictWrong},
      {"", "", kVerdictEmpty},
      {"   ", "x", kVerdictWrong},

      // The answer inside a longer typed text: at most 4a in all.
      {"Paris", "parisien", kVerdictTooLong},
      {"Paris", "parisienne", kVerdictTooLong},
      {"chat", "le chat noir", kVerdictTooLong},
      {"chat", "le chat est sur le toit", kVerdictClose},
      {"chat", "chatxxxxxxxxxxxx", kVerdictTooLong},  // t = 16 = 4a
      {"chat", "chatxxxxxxxxxxxxx", kVerdictClose},   // t = 17
      {"aabc", "xaabcxyz", kVerdictTooLong},
      {"aabc", "aaabcxyz", kVerdictWrong},  // missed by the forward-only scan

      // A piece of the answer: only from a = 10, by its share of a.
      {"montgolfiere", "montgolfi", kVerdictTooShort},  // 75 %
      {"montgolfiere", "montgolf", kVerdictClose},      // 66.7 %
      {"montgolfiere", "tgolfiere", kVerdictTooShort},  // found mid-text
      {"abcdefghij", "abcdefg", kVerdictClose},         // exactly 70 %
      {"abcdefghij", "abcdef", kVerdictClose},          // 60 %
      {"abcdefghij", "abcde", kVerdictWrong},           // exactly 50 %
      {"abcdefghi", "abcdef", kVerdictWrong},           // a = 9
      {"abcdefghi", "bcdef", kVerdictWrong},
      {"abcdefghijklmnopqrst", "abcdefghijklmn", kVerdictClose},    // exactly 70 %
      {"abcdefghijklmnopqrst", "abcdefghijklmno", kVerdictTooShort},  // 75 %

      // Similar texts: distance under a fifth of the shorter length.
      {"anticonstitutionnellement", "anziconstituzionnellemznt", kVerdictIdea},  // d = 3
      {"anticonstitutionnellement", "anziconszitutiznnellemznt", kVerdictIdea},  // d = 4
      {"anticonstitutionnellement", "azticozstituzionnezlemezt", kVerdictWrong}, // d = 5: 80 %
      {"anticonstitutionnellement", "antconsttutionelleent", kVerdictIdea},     // m = t = 21, d = 4
      {"anticonstitutionnellemen", "antconsttutionelleen", kVerdictWrong},      // m = t = 20, d = 4
      {"elephant", "elefante", kVerdictWrong},
      {"Paris", "x", kVerdictWrong},  // d = 5 > m = 1
      {"abcdefgh", "zy", kVerdictWrong},

      // Texts are cut to 259 bytes before they are normalised.
      {k259, k259 + "YYY", kVerdictRight},
      {k259 + "YYY", Repeat('x', 300), kVerdictRight},
      {k259, " " + k259, kVerdictOneEdit},  // the cut drops the last X
      {k259, Repeat('X', 258) + " Y", kVerdictOneEdit},
  };

  for (const GradeCase& c : cases) {
    SCOPED_TRACE("accepted " + testing::PrintToString(c.accepted) + ", typed " +
                 testing::PrintToString(c.typed));
    const char* got = GradeAnswer(c.accepted.c_str(), c.typed.c_str());
    EXPECT_EQ(got, c.expected) << "got " << testing::PrintToString(std::string(got))
                               << ", want " << testing::PrintToString(std::string(c.expected));
  }
}

TEST(GradeAnswer, NullReadsAsEmpty) {
  EXPECT_EQ(GradeAnswer("Paris", nullptr), kVerdictEmpty);
  EXPECT_EQ(GradeAnswer(nullptr, "Paris"), kVerdictWrong);
}

TEST(GradeAnswer, LeavesItsInputsAlone) {
  char accepted[] = "  Paris ";
  char typed[] = " paris  ";
  EXPECT_EQ(GradeAnswer(accepted, typed), kVerdictRight);
  EXPECT_STREQ(accepted, "  Paris ");
  EXPECT_STREQ(typed, " paris  ");
}

TEST(Verdicts, HaveTheirExactBytes) {
  const struct {
    const char* verdict;
    const char* bytes;
  } texts[] = {
      {kVerdictEmpty, "?"},
      {kVerdictRight, "BRAVO"},
      {kVerdictWrong, "FAUX"},
      {kVerdictAnagram, "Anagramme"},
      {kVerdictOneEdit, "Quasiment"},
      {kVerdictTwoEdits, "Presque"},
      {kVerdictTooShort, "Trop court"},
      {kVerdictClose, "Pas loin"},
      {kVerdictTooLong, "Trop long"},
  };
  for (const auto& t : texts) EXPECT_STREQ(t.verdict, t.bytes);

  const unsigned char idea[] = {'y', ' ', 'a', ' ', 'd', 'e', ' ', 'l',
                                '\'', 'i', 'd', 0xE9, 'e', 0};
  ASSERT_EQ(std::strlen(kVerdictIdea), sizeof idea - 1);
  EXPECT_EQ(std::memcmp(kVerdictIdea, idea, sizeof idea), 0);
}

TEST(NormaliseAnswer, CutsFoldsAndTrims) {
  char out[kGradeMaxText + 1];
  EXPECT_EQ(NormaliseAnswer("  a\tb z  ", out), 5u);
  EXPECT_STREQ(out, "A\tB Z");

  std::memset(out, '#', sizeof out);
  EXPECT_EQ(NormaliseAnswer("   ", out), 0u);
  EXPECT_EQ(out[0], '\0');

  const std::string long_text = Repeat('a', 400);
  EXPECT_EQ(NormaliseAnswer(long_text.c_str(), out), kGradeMaxText);
  EXPECT_EQ(std::string(out), Repeat('A', kGradeMaxText));
}

// Distances beyond 2 only show through the one-fifth rule; pin a few.
TEST(EditDistance, KnownDistances) {
  EXPECT_EQ(EditDistance("", 0, "ABC", 3), 3);
  EXPECT_EQ(EditDistance("KITTEN", 6, "SITTING", 7), 3);
  EXPECT_EQ(EditDistance("INTENTION", 9, "EXECUTION", 9), 5);
  const std::string x(kGradeMaxText, 'X');
  const std::string y(kGradeMaxText, 'Y');
  EXPECT_EQ(EditDistance(x.c_str(), x.size(), y.c_str(), y.size()), 259);
  EXPECT_EQ(EditDistance(x.c_str(), x.size(), "", 0), 259);
}

// The scan restarts at the byte where a partial match broke off and never
// goes back: unlike a substring search it misses AABC in AAABCXYZ, yet it
// does retry that byte as a new start (AB in AAB).
TEST(ContainmentScan, ForwardOnly) {
  const struct {
    const char* a;
    const char* t;
    int expected;
  } cases[] = {
      {"AABC", "AAABCXYZ", 0},
      {"AB", "AAB", 2},
      {"AAB", "AB", -2},
      {"ABC", "XAB", 0},  // the text ends inside a match
      {"ABC", "ABD", 0},
      {"ABC", "ABC", 2},
      {"ABCDEF", "DEF", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.t);
    EXPECT_EQ(ContainmentScan(c.a, std::strlen(c.a), c.t, std::strlen(c.t)), c.expected);
  }
}

}  // namespace

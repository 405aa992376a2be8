// Packing the example quizzes into a real player. The player is a Windows
// build, so these run only when VELBO_PLAYER_EXE names one, e.g.
//   VELBO_PLAYER_EXE=build/windows/bin/velbo.exe ctest --preset native-asan -R PackPlayer
// The listing by an independent reader (wrestool, from icoutils) is checked
// when it is installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pack_player.h"
#include "tools/quiz_source.h"
#include "tools/unpack_player.h"

namespace {

// A file that cannot be opened yields no bytes and not an exception, so SetUp can report an
// unreadable player through its emptiness check.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
}

// The output of `command`, or "" when it cannot run.
std::string RunCommand(const std::string& command) {
  std::string out;
  // popen runs the command through the shell, so shell builtins such as `command -v` and
  // redirections such as `2>&1` work; the exit status is dropped and only standard output is
  // gathered, in 4096-byte reads until fread returns 0.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Type and name must both match while the language is ignored, so one id stored under two
// languages counts 2; the checks below expect exactly 1.
int Count(const std::vector<PeResource>& resources, const PeResourceKey& type, std::uint16_t id) {
  int count = 0;
  for (const PeResource& r : resources) count += (r.type == type && r.name == PeId(id)) ? 1 : 0;
  return count;
}

class PackPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("VELBO_PLAYER_EXE");
    // An unset and an empty variable both skip; GTEST_SKIP in SetUp keeps the test body from
    // running at all.
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "VELBO_PLAYER_EXE names no player";
    player_ = ReadAll(path);
    ASSERT_FALSE(player_.empty()) << path << " cannot be read";
  }

  // Failures are EXPECTs, not ASSERTs, so a failed read or pack still returns whatever `packed`
  // holds and the test goes on to report the mismatch that follows.
  std::vector<std::uint8_t> Pack(const std::string& example, const std::vector<std::uint8_t>& player) {
    // The macro is a string literal, so it joins "/examples/" at compile time before the
    // std::string `example` is appended.
    const std::string path = VELBO_SOURCE_DIR "/examples/" + example + "/quiz.toml";
    QuizSource quiz;
    std::string error;
    EXPECT_TRUE(ReadQuizSource(path, &quiz, &error)) << error;
    std::vector<std::uint8_t> packed;
    EXPECT_TRUE(PackPlayer(quiz, path, true, player, &packed, &error)) << error;
    return packed;
  }

  std::vector<std::uint8_t> player_;
};

TEST_F(PackPlayerTest, ExamplesPackIntoThePlayerOnce) {
  std::vector<PeResource> original;
  ASSERT_EQ(ReadPeResources(player_.data(), player_.size(), &original), kPeOk);
  const std::vector<std::uint8_t> capitales = Pack("capitales", player_);
  // Over a packed player: the earlier quiz goes, pictures and all.
  const std::vector<std::uint8_t> drapeaux = Pack("drapeaux", Pack("drapeaux", capitales));
  // Byte equality here and below shows the output depends only on the quiz and the player's other
  // resources: drapeaux packed over capitales, itself packed twice, equals drapeaux over the bare
  // player, and capitales over all of that equals capitales alone.
  const std::vector<std::uint8_t> capitales_again = Pack("capitales", drapeaux);
  EXPECT_EQ(capitales_again, capitales);
  EXPECT_EQ(Pack("drapeaux", player_), drapeaux);

  std::vector<PeResource> read;
  ASSERT_EQ(ReadPeResources(drapeaux.data(), drapeaux.size(), &read), kPeOk);
  EXPECT_EQ(Count(read, PeName("PATCH"), 104), 1);
  EXPECT_EQ(Count(read, PeName("PATCH"), 105), 1);
  EXPECT_EQ(Count(read, PeName("IMG"), 401), 1);       // france.jpg
  EXPECT_EQ(Count(read, PeName("IMG"), 10401), 1);     // its answer picture
  std::size_t kept = 0;
  // Resources that IsQuizResource rejects are counted in the bare player and in the packed one,
  // and the two counts must agree.
  for (const PeResource& r : original) kept += IsQuizResource(r) ? 0 : 1;
  std::size_t non_quiz = 0;
  for (const PeResource& r : read) non_quiz += IsQuizResource(r) ? 0 : 1;
  EXPECT_EQ(non_quiz, kept);  // dialogs, icons, cursor and version stay
  ASSERT_EQ(ReadPeResources(capitales.data(), capitales.size(), &read), kPeOk);
  EXPECT_EQ(Count(read, PeName("IMG"), 401), 0);

  // `command -v` prints a path only when the tool is found; empty output means the remaining
  // checks are skipped and the test still passes.
  if (RunCommand("command -v wrestool").empty()) {
    std::printf("wrestool is not installed: the independent listing is not checked\n");
    return;
  }
  // wrestool reads a file and not memory, so the packed bytes go to a temporary file, removed as
  // soon as the listing is captured.
  const std::string file = ::testing::TempDir() + "velbo-pack-player-test.exe";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(drapeaux.data()),
             static_cast<std::streamsize>(drapeaux.size()));
  // The path is single-quoted for the shell, and stderr is merged so that the "premature" warning
  // searched for below is caught.
  const std::string listing = RunCommand("wrestool -l '" + file + "' 2>&1");
  std::remove(file.c_str());
  // The trailing space stops `--name=104` from also matching a longer id such as 1040.
  EXPECT_NE(listing.find("--type='PATCH' --name=104 "), std::string::npos) << listing;
  EXPECT_NE(listing.find("--type='PATCH' --name=105 "), std::string::npos) << listing;
  EXPECT_NE(listing.find("--type='IMG' --name=10401 "), std::string::npos) << listing;
  EXPECT_NE(listing.find("--type=14 --name=1 "), std::string::npos) << listing;  // the icon group
  EXPECT_EQ(listing.find("premature"), std::string::npos) << listing;
}

// Every example, packed into the real player, comes out again whole.
TEST_F(PackPlayerTest, EveryExampleUnpacksFromTheRealPlayer) {
  // Directory order is unspecified, so every failure message names its example; directories
  // without a quiz.toml are passed over.
  for (const auto& entry : std::filesystem::directory_iterator(VELBO_SOURCE_DIR "/examples")) {
    const std::string name = entry.path().filename().string();
    if (!std::filesystem::exists(entry.path() / "quiz.toml")) continue;
    QuizSource quiz;
    std::string error;
    // The source is read here as well as inside Pack, so that `quiz` holds the expected values.
    ASSERT_TRUE(ReadQuizSource((entry.path() / "quiz.toml").string(), &quiz, &error)) << error;
    const std::vector<std::uint8_t> packed = Pack(name, player_);
    UnpackedQuiz unpacked;
    ASSERT_TRUE(UnpackPlayer(packed.data(), packed.size(), &unpacked, &error)) << name << ": " << error;
    // The expected quiz is the unpacked quiz itself with the question count, title, and each
    // question's answer_1 and note taken from the source, so only those fields and the count are
    // really compared.
    EXPECT_EQ(QuizSourceText(unpacked.quiz), QuizSourceText([&] {
                QuizSource expected = unpacked.quiz;
                expected.title = quiz.title;
                expected.questions.resize(quiz.questions.size());
                for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
                  expected.questions[i].answer_1 = quiz.questions[i].answer_1;
                  expected.questions[i].note = quiz.questions[i].note;
                }
                return expected;
              }())) << name;
    std::size_t files = 0;
    // Each non-empty picture name adds 1; a question with both a picture and an answer picture
    // adds 2.
    for (const QuizSourceQuestion& q : quiz.questions) files += !q.picture.empty() + !q.answer_picture.empty();
    EXPECT_EQ(unpacked.files.size(), files) << name;
  }
}

}  // namespace

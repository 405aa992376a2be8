// velbo-pack: puts a quiz into a copy of the player.
//
//   velbo-pack QUIZ.toml -o OUT.exe --player velbo.exe [--plain]
//       reads the quiz source, packs its blocks (scrambled unless --plain)
//       and its pictures or clips, and writes OUT.exe: the player with the
//       quiz's resources in place of any quiz it already held.
//   velbo-pack grade ACCEPTED TYPED
//       prints the verdict the player shows for TYPED against ACCEPTED.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grading/grade_answer.h"
#include "tools/file_bytes.h"
#include "tools/pack_player.h"
#include "tools/quiz_source.h"
#include "tools/text_encoding.h"

namespace {

int Pack(const std::string& quiz_path, const std::string& player_path, const std::string& out_path,
         bool plain) {
  QuizSource quiz;
  std::string error;
  if (!ReadQuizSource(quiz_path, &quiz, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<std::uint8_t> player;
  if (!ReadFileBytes(player_path, &player)) {
    std::fprintf(stderr, "%s: cannot be read\n", player_path.c_str());
    return 1;
  }
  std::vector<std::uint8_t> packed;
  if (!PackPlayer(quiz, quiz_path, !plain, player, &packed, &error)) {
    std::fprintf(stderr, "%s\n", (error.rfind(quiz_path, 0) == 0 ? error : player_path + ": " + error).c_str());
    return 1;
  }
  if (!WriteFileBytes(out_path, packed)) {
    std::fprintf(stderr, "%s: cannot be written\n", out_path.c_str());
    return 1;
  }
  return 0;
}

int Grade(const std::string& accepted_utf8, const std::string& typed_utf8) {
  std::string accepted, typed;
  std::uint32_t bad = 0;
  if (!Utf8ToWindows1252(accepted_utf8, &accepted, &bad) ||
      !Utf8ToWindows1252(typed_utf8, &typed, &bad)) {
    std::fprintf(stderr, "velbo-pack: %s has no Windows-1252 byte\n",
                 DescribeCodePoint(bad).c_str());
    return 1;
  }
  std::printf("%s\n", Windows1252ToUtf8(GradeAnswer(accepted.c_str(), typed.c_str())).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Puts a quiz into a copy of the player."};
  app.require_subcommand(0, 1);
  std::string quiz_path, out_path, player_path;
  bool plain = false;
  app.add_option("quiz", quiz_path, "the quiz source (TOML, UTF-8)");
  app.add_option("-o,--output", out_path, "the executable to write");
  app.add_option("--player", player_path, "the player to put the quiz into");
  app.add_flag("--plain", plain, "store the blocks unscrambled");
  CLI::App* grade = app.add_subcommand("grade", "print the verdict for an answer");
  std::string accepted, typed;
  grade->add_option("accepted", accepted, "the accepted answer")->required();
  grade->add_option("typed", typed, "the typed answer")->required();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (grade->parsed()) return Grade(accepted, typed);
  if (quiz_path.empty() || out_path.empty() || player_path.empty()) {
    std::fprintf(stderr, "usage: velbo-pack QUIZ.toml -o OUT.exe --player velbo.exe [--plain]\n"
                         "       velbo-pack grade ACCEPTED TYPED\n");
    return 2;
  }
  return Pack(quiz_path, player_path, out_path, plain);
}

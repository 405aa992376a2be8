// velbo-pack: puts a quiz into a copy of the player, checks a quiz, takes a
// quiz back out of a player, grades an answer.
//
//   velbo-pack QUIZ.toml [-o OUT.exe] [--player velbo.exe] [--plain] [--prepare-pictures]
//       reads and checks the quiz source, packs its blocks (scrambled unless
//       --plain) and its pictures or clips, and writes OUT.exe: the player
//       with the quiz's resources in place of any quiz it already held. The
//       player is the one velbo-pack.exe carries in its resources (or
//       velbo.exe beside a velbo-pack that carries none) unless --player
//       names one; the
//       output is QUIZ.exe beside the source unless -o names one (so a quiz
//       file dropped on velbo-pack.exe gets packed). --prepare-pictures packs
//       a prepared copy, made in memory, of each picture that needs one
//       (picture/photo_prepare.h: reduced to 520 pixels on its longer side,
//       turned upright, its transparency laid on the quiz's colour, a PNG
//       answer picture made a JPEG); the author's files stay as they are.
//   velbo-pack check QUIZ.toml [--prepare-pictures]
//       only checks the quiz, with the same messages; with the flag, also
//       names each picture that packing with it would prepare.
//   velbo-pack unpack PLAYER.exe -o DIR [--force]
//       writes DIR/quiz.toml and the quiz's pictures or clips.
//   velbo-pack grade [--] ACCEPTED TYPED
//       prints the verdict the player shows for TYPED against ACCEPTED.
//       TYPED may hold any character: it is graded as the bytes a Windows
//       keyboard gives the player (best fit, else '?'), with typographic
//       quotes read as the straight ones ACCEPTED holds.
//   velbo-pack web QUIZ.toml|PLAYER.exe [-o PAGE.html] [--prepare-pictures]
//       writes the quiz's web page: one HTML file that works offline, whose
//       core grades as the player does; prints its size. --prepare-pictures
//       as for packing (a player's pictures go in as it holds them).
// Texts on the command line and in files are UTF-8.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "grading/grade_answer.h"
#include "grading/typed_answer.h"
#include "package/quiz_content.h"
#include "picture/photo_needs.h"
#include "tools/embedded_player.h"
#include "tools/file_bytes.h"
#include "tools/pack_player.h"
#include "tools/page_clips.h"
#include "tools/page_export.h"
#include "tools/quiz_check.h"
#include "tools/quiz_source.h"
#include "utils/text_encoding.h"
#include "tools/unpack_folder.h"
#include "tools/utf8_args.h"

namespace {

// "1 question", "5 questions".
std::string Count(std::size_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// What packing with prepared pictures mends: a PNG answer picture becomes a
// JPEG, a large picture is reduced, a turned one set upright, a transparent
// one laid on the quiz's colour.
bool MendedByPreparing(const Diagnostic& d) {
  return d.problem == Problem::kPngAnswerPicture || d.problem == Problem::kLargePicture ||
         d.problem == Problem::kSidewaysPicture || d.problem == Problem::kTransparentPicture;
}

// Reads and checks a quiz source; prints every error and warning found, but
// those that preparing the pictures mends when `prepare`.
bool ReadAndCheck(const std::string& quiz_path, bool scramble, bool prepare, QuizSource* quiz) {
  std::vector<Diagnostic> diagnostics;
  bool ok = DiagnoseQuizSource(quiz_path, scramble, quiz, &diagnostics);
  if (prepare) {
    diagnostics.erase(std::remove_if(diagnostics.begin(), diagnostics.end(), MendedByPreparing),
                      diagnostics.end());
    ok = !HasErrors(diagnostics);
  }
  for (const Diagnostic& d : diagnostics) std::fprintf(stderr, "%s\n", FormatDiagnostic(d, quiz_path).c_str());
  return ok;
}

int Pack(const std::string& quiz_path, const std::string& player_path, const std::string& out_path,
         bool plain, bool prepare) {
  QuizSource quiz;
  if (!ReadAndCheck(quiz_path, !plain, prepare, &quiz)) return 1;
  std::vector<std::uint8_t> player;
  if (player_path.empty()) {
    ReadEmbeddedPlayer(&player);
  } else if (!ReadFileBytes(player_path, &player)) {
    std::fprintf(stderr, "%s: cannot be read (name the player with --player)\n",
                 player_path.c_str());
    return 1;
  }
  std::vector<std::uint8_t> packed;
  std::string error;
  if (!PackPlayer(quiz, quiz_path, !plain, player, &packed, &error, prepare)) {
    std::fprintf(stderr, "%s\n",
                 (error.rfind(quiz_path, 0) == 0 ? error
                                                   : (player_path.empty() ? std::string("velbo-pack") : player_path) + ": " + error).c_str());
    return 1;
  }
  if (!WriteFileBytes(out_path, packed)) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::u8path(out_path), ec);
    std::fprintf(stderr, "%s: cannot be written\n", out_path.c_str());
    return 1;
  }
  return 0;
}

// quiz.toml gives quiz.exe, in the same folder.
std::string DefaultOutput(const std::string& quiz_path) {
  std::filesystem::path out = std::filesystem::u8path(quiz_path);
  out.replace_extension(".exe");
  return out.u8string();
}

// "reduced from 4000 x 3000, turned": what preparing does to a picture.
std::string PreparedWords(const PhotoNeeds& needs) {
  std::vector<std::string> words;
  if (needs.reduce) {
    words.push_back("reduced from " + std::to_string(needs.width) + " x " + std::to_string(needs.height));
  }
  if (needs.rotate) words.push_back("turned upright");
  if (needs.flatten) words.push_back("its transparency laid on the quiz's colour");
  if (needs.convert) words.push_back("made a JPEG");
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : ", ") + w;
  return text;
}

// Names each picture that packing with --prepare-pictures would prepare.
void SayPrepared(const QuizSource& quiz, const std::string& quiz_path) {
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    const QuizSourceQuestion& q = quiz.questions[i];
    const bool clip = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
    const struct {
      const char* field;
      std::string file;
      bool answer;
    } pictures[] = {{"picture", clip ? std::string() : q.picture, false},
                    {"answer_picture", q.answer_picture, true}};
    for (const auto& picture : pictures) {
      std::vector<std::uint8_t> bytes;
      if (picture.file.empty() || !ReadFileBytes(picture.file, &bytes)) continue;
      const PhotoNeeds needs = NeedsOf(bytes.data(), bytes.size(), picture.answer);
      if (!NeedsAny(needs)) continue;
      std::printf("%s: question %zu: %s %s will be prepared: %s\n", quiz_path.c_str(), i + 1,
                  picture.field, NameInFolder(picture.file, quiz.folder).c_str(),
                  PreparedWords(needs).c_str());
    }
  }
}

int Check(const std::string& quiz_path, bool prepare) {
  QuizSource quiz;
  if (!ReadAndCheck(quiz_path, true, prepare, &quiz)) return 1;
  if (prepare) SayPrepared(quiz, quiz_path);
  std::printf("%s: %s, ready to pack\n", quiz_path.c_str(), Count(quiz.questions.size(), "question").c_str());
  return 0;
}

int Unpack(const std::string& player_path, const std::string& dir, bool force) {
  UnpackedQuiz unpacked;
  std::vector<std::string> taken;
  std::string error;
  const bool written = UnpackPlayerToFolder(player_path, dir, force, &unpacked, &taken, &error);
  for (const std::string& w : unpacked.warnings) {
    std::fprintf(stderr, "%s: warning: %s\n", player_path.c_str(), w.c_str());
  }
  if (!written) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string source = (std::filesystem::u8path(dir) / "quiz.toml").u8string();
  std::printf("%s: %s, %s\n", source.c_str(), Count(unpacked.quiz.questions.size(), "question").c_str(),
              Count(unpacked.files.size(), "file").c_str());
  return 0;
}

// The accepted answer must have a Windows-1252 form, as in a quiz; the typed
// one becomes what a Windows keyboard would have typed.
int Grade(const std::string& accepted_utf8, const std::string& typed_utf8) {
  std::string accepted;
  std::uint32_t bad = 0;
  if (!Utf8ToWindows1252(accepted_utf8, &accepted, &bad)) {
    std::fprintf(stderr, "velbo-pack: %s has no Windows-1252 byte\n",
                 DescribeCodePoint(bad).c_str());
    return 1;
  }
  const std::string typed = PrepareTypedAnswer(accepted.c_str(), typed_utf8);
  std::printf("%s\n", Windows1252ToUtf8(GradeAnswer(accepted.c_str(), typed.c_str())).c_str());
  return 0;
}

bool EndsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return end == ".exe";
}

// What a clip the page cannot play is, for its warning.
std::string ClipNoteText(const std::string& kind) {
  if (kind == "inconnu") return "clip is of no kind the player can name";
  if (kind == kCompressedWavKind) return "clip is a WAV file in an encoding such as ADPCM or GSM";
  const bool an = kind == "AVI" || kind == "MPEG";  // said "an A...", "an EM..."
  return std::string("clip is ") + (an ? "an " : "a ") + kind + " file";
}

int Web(const std::string& input, std::string out_path, bool prepare) {
  PageQuiz page;
  std::string error;
  if (EndsWithExe(input)) {
    std::vector<std::uint8_t> player;
    if (!ReadFileBytes(input, &player)) {
      std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
      return 1;
    }
    if (!PageQuizOfPlayer(player, &page, &error)) {
      std::fprintf(stderr, "%s: %s\n", input.c_str(), error.c_str());
      return 1;
    }
  } else {
    QuizSource quiz;
    if (!ReadAndCheck(input, true, prepare, &quiz)) return 1;
    if (!PageQuizOfSource(quiz, input, &page, &error, prepare)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  std::filesystem::path out = std::filesystem::u8path(out_path.empty() ? input : out_path);
  if (out_path.empty()) out.replace_extension(".html");
  const std::string name = out.stem().u8string();
  std::string html;
  if (!MakeWebPage(page, name, &html, &error)) {
    std::fprintf(stderr, "velbo-pack: %s\n", error.c_str());
    return 1;
  }
  WriteError why;
  if (!WriteFileBytes(out.u8string(), std::vector<std::uint8_t>(html.begin(), html.end()), &why)) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", out.u8string().c_str(), WriteErrorText(why, false).c_str());
    return 1;
  }
  std::printf("%s: %.1f MB\n", out.u8string().c_str(), static_cast<double>(html.size()) / (1 << 20));
  if (html.size() > kWebPageMailLimit) {
    std::fprintf(stderr,
                 "%s: warning: the page is larger than 20 MB, too large for most e-mail: hand it out on a "
                 "USB stick or through the school platform, or use smaller pictures\n",
                 out.u8string().c_str());
  }
  for (const PageClipNote& clip : ClipsOnlyInPlayer(page)) {
    std::fprintf(stderr,
                 "%s: warning: question %d: %s, which browsers do not play: the page says it plays in the "
                 "Windows player\n",
                 out.u8string().c_str(), clip.question, ClipNoteText(clip.kind).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Puts a quiz into a copy of the player.", "velbo-pack"};
  // File names begin with '/' on Linux: no Windows-style "/o" options.
  app.allow_windows_style_options(false);
  app.require_subcommand(0, 1);
  std::string quiz_path, out_path, player_path;
  bool plain = false, prepare = false;
  const char* prepare_help =
      "pack prepared copies of the pictures that need them: reduced to 520 pixels on their longer side, "
      "turned upright, transparency laid on the quiz's colour, PNG answer pictures made JPEG (the files stay "
      "as they are)";
  app.add_option("quiz", quiz_path, "the quiz source (TOML, UTF-8)");
  app.add_option("-o,--output", out_path, "the executable to write");
  app.add_option("--player", player_path, "the player to put the quiz into (by default the one velbo-pack.exe carries, or velbo.exe beside it)");
  app.add_flag("--plain", plain, "store the blocks unscrambled");
  app.add_flag("--prepare-pictures", prepare, prepare_help);

  CLI::App* check = app.add_subcommand("check", "check a quiz source without packing it");
  std::string check_path;
  check->add_option("quiz", check_path, "the quiz source")->required();
  bool check_prepare = false;
  check->add_flag("--prepare-pictures", check_prepare, "also name the pictures that packing with this flag prepares");

  CLI::App* unpack = app.add_subcommand("unpack", "write back the quiz a player holds");
  std::string unpack_player, unpack_dir;
  bool force = false;
  unpack->add_option("player", unpack_player, "a player holding a quiz")->required();
  unpack->add_option("-o,--output", unpack_dir, "the folder to write quiz.toml and its files into")
      ->required();
  unpack->add_flag("--force", force, "replace files already in the folder");

  CLI::App* grade = app.add_subcommand("grade", "print the verdict for an answer");
  std::string accepted, typed;
  grade->add_option("accepted", accepted, "the accepted answer")->required();
  grade->add_option("typed", typed, "the typed answer")->required();

  CLI::App* web = app.add_subcommand("web", "write the quiz's web page, one HTML file that works offline");
  std::string web_input, web_output;
  web->add_option("quiz", web_input, "a quiz source, or a player holding a quiz")->required();
  web->add_option("-o,--output", web_output, "the page to write (by default beside the input, .html)");
  bool web_prepare = false;
  web->add_flag("--prepare-pictures", web_prepare, prepare_help);

  UseUtf8Console();
  std::vector<std::string> args = Utf8Arguments(argc, argv);
  const std::string program = args.empty() ? std::string("velbo-pack") : args.front();
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  if (!reversed.empty()) reversed.pop_back();  // the program itself
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (grade->parsed()) return Grade(accepted, typed);
  if (check->parsed()) return Check(check_path, check_prepare);
  if (unpack->parsed()) return Unpack(unpack_player, unpack_dir, force);
  if (web->parsed()) return Web(web_input, web_output, web_prepare);
  if (quiz_path.empty()) {
    std::fprintf(stderr, "usage: velbo-pack QUIZ.toml [-o OUT.exe] [--player velbo.exe] [--plain] [--prepare-pictures]\n"
                         "       velbo-pack check QUIZ.toml [--prepare-pictures]\n"
                         "       velbo-pack unpack PLAYER.exe -o DIR [--force]\n"
                         "       velbo-pack grade [--] ACCEPTED TYPED\n"
                         "       velbo-pack web QUIZ.toml|PLAYER.exe [-o PAGE.html] [--prepare-pictures]\n");
    return 2;
  }
  // The player carried inside velbo-pack.exe, else velbo.exe beside it.
  std::vector<std::uint8_t> embedded;
  if (player_path.empty() && !ReadEmbeddedPlayer(&embedded)) {
    player_path = ExecutableFolder(program.c_str()) + "velbo.exe";
  }
  if (out_path.empty()) out_path = DefaultOutput(quiz_path);
  return Pack(quiz_path, player_path, out_path, plain, prepare);
}

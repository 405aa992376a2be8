// velbo-pack-blocks: packs a quiz source into the blocks and pictures a
// player carries, for the build to put into players as resources.
//
//   velbo-pack-blocks QUIZ.toml PREFIX [--plain] [--corrupt] [--picture-folder DIR]
//       writes PREFIX.104 (the package) and PREFIX.105 (the codes), scrambled
//       unless --plain (--corrupt cuts the package block in half: test
//       players); PREFIX.rc, the resource-script lines that put the quiz's
//       pictures into the player, with PREFIX.<id>.swapped for each answer
//       picture (stored nibble-swapped); and PREFIX.d, the quiz source and
//       its pictures as a depfile, so that the build packs again when one of
//       them changes. Picture paths are relative to the quiz source's folder,
//       or to DIR when given (pictures made by the build).
//   velbo-pack-blocks --builtin-record LINK CREDIT
//       prints the packed built-in record as a C++ initialiser
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "package/builtin_record.h"
#include "package/quiz_content.h"
#include "tools/file_bytes.h"
#include "tools/lzw_encode.h"
#include "tools/package_write.h"
#include "tools/picture_kind.h"
#include "tools/quiz_source.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (WriteFileBytes(path, bytes)) return true;
  std::fprintf(stderr, "velbo-pack-blocks: cannot write %s\n", path.c_str());
  return false;
}

bool WriteText(const std::string& path, const std::string& text) {
  return WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// A path as a depfile (make syntax) names it.
std::string DepfilePath(const std::string& path) {
  std::string escaped;
  for (char c : path) {
    if (c == ' ' || c == '#') escaped += '\\';
    if (c == '$') escaped += '$';
    escaped += c;
  }
  return escaped;
}

int PrintBuiltinRecord(const char* link, const char* credit) {
  std::vector<std::uint8_t> block;
  if (PackBlock(BuildBuiltinRecordText(link, credit), false, &block) != kLzwEncodeOk ||
      block.size() > kBuiltinRecordSize) {
    std::fprintf(stderr, "velbo-pack-blocks: the record does not pack into %zu bytes\n",
                 kBuiltinRecordSize);
    return 1;
  }
  block.resize(kBuiltinRecordSize, 0);  // bits after the end code are not read
  for (std::size_t i = 0; i < block.size(); ++i) {
    std::printf("0x%02X,%s", block[i], (i % 12 == 11) ? "\n" : " ");
  }
  std::printf("\n");
  return 0;
}

// The resource-script lines of the quiz's pictures, the swapped copies of
// its answer pictures, and the files read on the way.
struct PictureOutput {
  std::string script;
  std::vector<std::string> read;
};

// Puts one picture (or clip) of question `n` into the player: checks its
// kind, writes its swapped copy if it needs one, and adds its line.
bool AddPicture(const std::string& quiz_path, const std::string& prefix, int n, PictureRole role,
                const std::string& file, PictureOutput* out) {
  std::vector<std::uint8_t> bytes;
  const char* key = role == PictureRole::kAnswerPicture ? "answer_picture"
                    : role == PictureRole::kClip          ? "clip"
                                                          : "picture";
  out->read.push_back(AbsolutePath(file));
  if (!ReadFileBytes(file, &bytes)) {
    std::fprintf(stderr, "%s: question %d: %s %s cannot be read\n", quiz_path.c_str(), n, key,
                 file.c_str());
    return false;
  }
  PictureResource placed;
  std::string error;
  if (!PlacePicture(role, n, file, bytes.data(), bytes.size(), &placed, &error)) {
    std::fprintf(stderr, "%s: %s\n", quiz_path.c_str(), error.c_str());
    return false;
  }
  std::string stored = AbsolutePath(file);
  if (placed.swapped) {
    stored = AbsolutePath(prefix + "." + std::to_string(placed.id) + ".swapped");
    SwapNibbles(&bytes);
    if (!WriteFile(stored, bytes)) return false;
  }
  std::string line;
  if (!ResourceScriptLine(placed, stored, &line)) {
    std::fprintf(stderr,
                 "%s: question %d: %s %s: a resource script cannot name this path; rename the "
                 "file or its folder without quotes, backslashes or control characters\n",
                 quiz_path.c_str(), n, key, stored.c_str());
    return false;
  }
  out->script += line + "\n";
  return true;
}

bool AddPictures(const std::string& quiz_path, const std::string& prefix, const QuizSource& quiz,
                 PictureOutput* out) {
  const bool clips = quiz.layout == kLayoutAudio || quiz.layout == kLayoutVideo;
  for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const QuizSourceQuestion& q = quiz.questions[i];
    if (!q.picture.empty() &&
        !AddPicture(quiz_path, prefix, n,
                    clips ? PictureRole::kClip : PictureRole::kQuestionPicture, q.picture, out)) {
      return false;
    }
    if (!q.answer_picture.empty() &&
        !AddPicture(quiz_path, prefix, n, PictureRole::kAnswerPicture, q.answer_picture, out)) {
      return false;
    }
  }
  return true;
}

// Reads the quiz source; relative picture paths are taken from
// `picture_folder`, or from the source's own folder when it is empty.
bool ReadQuiz(const std::string& path, const std::string& picture_folder, QuizSource* quiz) {
  std::string error;
  bool read = false;
  if (picture_folder.empty()) {
    read = ReadQuizSource(path, quiz, &error);
  } else {
    std::vector<std::uint8_t> text;
    if (!ReadFileBytes(path, &text)) {
      error = path + ": cannot be read";
    } else if (ParseQuizSource(std::string(text.begin(), text.end()), path, quiz, &error)) {
      ResolveQuizPaths(picture_folder.back() == '/' ? picture_folder : picture_folder + '/', quiz);
      read = true;
    }
  }
  if (!read) std::fprintf(stderr, "%s\n", error.c_str());
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--builtin-record") == 0) {
    return PrintBuiltinRecord(argv[2], argv[3]);
  }
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: velbo-pack-blocks QUIZ.toml PREFIX [--plain] [--corrupt] "
                 "[--picture-folder DIR]\n");
    return 2;
  }
  bool scramble = true;
  bool corrupt = false;
  std::string picture_folder;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain") == 0) scramble = false;
    else if (std::strcmp(argv[i], "--corrupt") == 0) corrupt = true;
    else if (std::strcmp(argv[i], "--picture-folder") == 0 && i + 1 < argc) picture_folder = argv[++i];
    else {
      std::fprintf(stderr, "velbo-pack-blocks: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  const std::string quiz_path = argv[1];
  const std::string prefix = argv[2];
  QuizSource quiz;
  if (!ReadQuiz(quiz_path, picture_folder, &quiz)) return 1;
  std::vector<std::uint8_t> package, codes;
  if (PackBlock(BuildPackageText(quiz), scramble, &package) != kLzwEncodeOk ||
      PackBlock(BuildCodesText(quiz), scramble, &codes) != kLzwEncodeOk) {
    std::fprintf(stderr, "%s: the quiz is too large for a player\n", quiz_path.c_str());
    return 1;
  }
  if (corrupt) package.resize(package.size() / 2);
  PictureOutput pictures;
  pictures.script = "// Pictures of " + quiz_path.substr(quiz_path.find_last_of('/') + 1) +
                    ", written by velbo-pack-blocks\n";
  if (!AddPictures(quiz_path, prefix, quiz, &pictures)) return 1;
  std::string depfile = DepfilePath(AbsolutePath(prefix + ".104")) + ": " +
                        DepfilePath(AbsolutePath(quiz_path));
  for (const std::string& read : pictures.read) depfile += " \\\n  " + DepfilePath(read);
  depfile += "\n";
  return WriteFile(prefix + ".104", package) && WriteFile(prefix + ".105", codes) &&
                 WriteText(prefix + ".rc", pictures.script) && WriteText(prefix + ".d", depfile)
             ? 0
             : 1;
}

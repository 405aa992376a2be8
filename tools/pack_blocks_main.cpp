// velbo-pack-blocks: packs a quiz source into the blocks and pictures a
// player carries, for the build to put into players as resources.
//
//   velbo-pack-blocks QUIZ.toml PREFIX [--plain] [--corrupt] [--picture-folder DIR]
//       writes PREFIX.package (the package block) and PREFIX.codes (the codes block), scrambled
//       unless --plain (--corrupt cuts the package block in half: test
//       players); PREFIX.<id>, the bytes of each picture or clip resource as
//       the player holds them (answer pictures nibble-swapped), and PREFIX.rc,
//       the resource-script lines that put them into the player; and
//       PREFIX.d, the quiz source and its pictures as a depfile, so that the
//       build packs again when one of them changes. Picture paths are
//       relative to the quiz source's folder, or to DIR when given (pictures
//       made by the build). The resources are those velbo-pack puts into a
//       player (tools/pack_player.h).
//   velbo-pack-blocks --builtin-record LINK CREDIT
//       prints the packed built-in record as a C++ initialiser
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "package/builtin_record.h"
#include "package/quiz_content.h"
#include "resources/quiz_resources.h"
#include "tools/file_bytes.h"
#include "tools/lzw_encode.h"
#include "tools/pack_player.h"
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

// The resource-script line that puts `resource`, written to `path`, into
// the player.
bool ScriptLine(const PeResource& resource, const std::string& path, std::string* line) {
  PictureResource placed;
  placed.id = resource.name.id;
  placed.type = resource.type.named ? kPictureResourceType : "RCDATA";
  return ResourceScriptLine(placed, path, line);
}

// Writes the picture and clip resources (all but the two blocks) beside the
// blocks and their resource script. False after saying why.
bool WritePictures(const std::string& quiz_path, const std::string& prefix,
                   const std::vector<PeResource>& resources) {
  std::string script = "// Pictures of " + quiz_path.substr(quiz_path.find_last_of('/') + 1) +
                       ", written by velbo-pack-blocks\n";
  for (std::size_t i = 2; i < resources.size(); ++i) {
    const PeResource& resource = resources[i];
    const std::string stored = AbsolutePath(prefix + "." + std::to_string(resource.name.id));
    if (!WriteFile(stored, resource.bytes)) return false;
    std::string line;
    if (!ScriptLine(resource, stored, &line)) {
      std::fprintf(stderr,
                   "%s: a resource script cannot name %s; build in a folder without quotes, "
                   "backslashes or control characters in its path\n",
                   quiz_path.c_str(), stored.c_str());
      return false;
    }
    script += line + "\n";
  }
  return WriteText(prefix + ".rc", script);
}

// The quiz source and every picture and clip it names, as a depfile.
std::string Depfile(const std::string& quiz_path, const std::string& prefix,
                    const QuizSource& quiz) {
  std::string depfile = DepfilePath(AbsolutePath(prefix + ".package")) + ": " +
                        DepfilePath(AbsolutePath(quiz_path));
  for (const QuizSourceQuestion& q : quiz.questions) {
    for (const std::string* file : {&q.picture, &q.answer_picture}) {
      if (!file->empty()) depfile += " \\\n  " + DepfilePath(AbsolutePath(*file));
    }
  }
  return depfile + "\n";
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
  std::vector<PeResource> resources;
  std::string error;
  if (!BuildQuizResources(quiz, quiz_path, scramble, 0, &resources, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<std::uint8_t>& package = resources[0].bytes;
  if (corrupt) package.resize(package.size() / 2);
  return WriteFile(prefix + ".package", package) && WriteFile(prefix + ".codes", resources[1].bytes) &&
                 WritePictures(quiz_path, prefix, resources) &&
                 WriteText(prefix + ".d", Depfile(quiz_path, prefix, quiz))
             ? 0
             : 1;
}

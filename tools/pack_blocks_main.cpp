// velbo-pack-blocks: packs a quiz source into the two blocks a player carries,
// for the build to put into players as resources.
//
//   velbo-pack-blocks QUIZ.toml PREFIX [--plain] [--corrupt]
//       writes PREFIX.104 (the package) and PREFIX.105 (the codes); scrambled
//       unless --plain; --corrupt cuts the package block in half (test players)
//   velbo-pack-blocks --builtin-record LINK CREDIT
//       prints the packed built-in record as a C++ initialiser
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "package/builtin_record.h"
#include "tools/lzw_encode.h"
#include "tools/package_write.h"
#include "tools/quiz_source.h"

namespace {

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "velbo-pack-blocks: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--builtin-record") == 0) {
    return PrintBuiltinRecord(argv[2], argv[3]);
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: velbo-pack-blocks QUIZ.toml PREFIX [--plain] [--corrupt]\n");
    return 2;
  }
  bool scramble = true;
  bool corrupt = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--plain") == 0) scramble = false;
    else if (std::strcmp(argv[i], "--corrupt") == 0) corrupt = true;
    else {
      std::fprintf(stderr, "velbo-pack-blocks: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  QuizSource quiz;
  std::string error;
  if (!ReadQuizSource(argv[1], &quiz, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::vector<std::uint8_t> package, codes;
  if (PackBlock(BuildPackageText(quiz), scramble, &package) != kLzwEncodeOk ||
      PackBlock(BuildCodesText(quiz), scramble, &codes) != kLzwEncodeOk) {
    std::fprintf(stderr, "%s: the quiz is too large for a player\n", argv[1]);
    return 1;
  }
  if (corrupt) package.resize(package.size() / 2);
  std::string prefix = argv[2];
  return WriteFile(prefix + ".104", package) && WriteFile(prefix + ".105", codes) ? 0 : 1;
}

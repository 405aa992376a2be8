/*
 * Unpacks the player at `player_path` with UnpackPlayer, makes the folder, and then writes each
 * picture or clip and, last of all, quiz.toml from QuizSourceText. Unless `force` is set, it first
 * collects every name it would write that already exists and stops before writing anything.
 */
#include "tools/unpack_folder.h"

#include <filesystem>

#include "tools/file_bytes.h"
#include "tools/quiz_source.h"

bool UnpackPlayerToFolder(const std::string& player_path, const std::string& dir, bool force,
                          UnpackedQuiz* unpacked, std::vector<std::string>* taken,
                          std::string* error) {
  namespace fs = std::filesystem;
  // Cleared first, so `taken` names only this call's clashes.
  taken->clear();
  std::vector<std::uint8_t> image;
  if (!ReadFileBytes(player_path, &image)) {
    *error = player_path + ": cannot be read";
    return false;
  }
  std::string why;
  if (!UnpackPlayer(image.data(), image.size(), unpacked, &why)) {
    *error = player_path + ": " + why;
    return false;
  }
  const fs::path folder = fs::u8path(dir);
  std::error_code ec;
  // Any error here is left in `ec`: the is_directory check below decides, so a folder that already
  // exists passes as well.
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) {
    *error = dir + ": cannot be made a folder";
    return false;
  }
  // An author's own source is never overwritten without being asked.
  if (!force) {
    // With an error code, exists returns false when it cannot tell, so such a name does not count
    // as taken.
    if (fs::exists(folder / "quiz.toml", ec)) taken->push_back("quiz.toml");
    for (const UnpackedFile& f : unpacked->files) {
      if (fs::exists(folder / fs::u8path(f.name), ec)) taken->push_back(f.name);
    }
    if (!taken->empty()) {
      *error = dir + ": already holds " + taken->front() + "; use --force to replace";
      return false;
    }
  }
  // The files go first and quiz.toml last. If a write fails partway, the files already written
  // stay in the folder.
  for (const UnpackedFile& f : unpacked->files) {
    const std::string path = (folder / fs::u8path(f.name)).u8string();
    if (!WriteFileBytes(path, f.bytes)) {
      *error = path + ": cannot be written";
      return false;
    }
  }
  const std::string source = (folder / "quiz.toml").u8string();
  const std::string text = QuizSourceText(unpacked->quiz);
  if (!WriteFileBytes(source, std::vector<std::uint8_t>(text.begin(), text.end()))) {
    *error = source + ": cannot be written";
    return false;
  }
  return true;
}

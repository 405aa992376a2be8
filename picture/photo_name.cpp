/*
 * Builds the file names of prepared copies: PreparedName joins a path's stem, one suffix chosen
 * from the needs, and .jpg, and NumberedName adds -2, -3 and so on before the extension when a
 * name is already taken.
 */
#include "picture/photo_name.h"

namespace {

// The file's name without its folders and its extension. A name that is
// all extension (".jpg") keeps it.
std::string StemOf(const std::string& file) {
  const std::size_t slash = file.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

const char* SuffixOf(const PhotoNeeds& needs) {
  // Only one suffix is used, the first that applies in this order, so a copy that is both reduced
  // and turned is named -reduite.
  if (needs.reduce) return "-reduite";
  if (needs.rotate) return "-tournee";
  if (needs.flatten) return "-aplatie";
  if (needs.convert) return "-jpeg";
  return nullptr;
}

}  // namespace

std::string PreparedName(const std::string& file, const PhotoNeeds& needs) {
  const char* suffix = SuffixOf(needs);
  if (suffix == nullptr) return std::string();
  return StemOf(file) + suffix + ".jpg";
}

std::string NumberedName(const std::string& name, int number) {
  if (number <= 1) return name;
  const std::size_t dot = name.find_last_of('.');
  const std::size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, cut) + "-" + std::to_string(number) + name.substr(cut);
}

/*
 * Finds a free numbered name for a new file in a folder and writes the file there without ever
 * replacing one. Both functions walk the NumberedName numbers from 1 to kMostNumbers and test each
 * with the same Taken check. WriteNewCopy also relies on CreateFileBytes reporting kExists when a
 * name gets taken between that check and the write, and in that case it moves on to the next
 * number.
 */
#include "tools/prepared_copy.h"

#include <filesystem>
#include <system_error>

#include "picture/photo_name.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMostNumbers = 9999;

std::string PathOf(const std::string& folder, const std::string& name) {
  return (fs::u8path(folder) / fs::u8path(name)).u8string();
}

// Anything by that name, a link that leads nowhere included, or a name the
// system cannot look up.
bool Taken(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(fs::u8path(path), ec);
  // When the lookup itself fails, only a not_found answer counts as free; any other error makes
  // the name count as taken, so nothing is written under a name that cannot be checked.
  if (ec) return status.type() != fs::file_type::not_found;
  // symlink_status does not follow links, so a link that leads nowhere still exists here and its
  // name is passed over.
  return fs::exists(status);
}

}  // namespace

std::string FreeCopyPath(const std::string& folder, const std::string& name) {
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string path = PathOf(folder, NumberedName(name, number));
    if (!Taken(path)) return path;
  }
  return std::string();
}

bool WriteNewCopy(const std::string& folder, const std::string& name,
                  const std::vector<std::uint8_t>& bytes, std::string* path, WriteError* error) {
  path->clear();
  *error = WriteError{WriteFailure::kExists, 0};
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::string candidate = PathOf(folder, NumberedName(name, number));
    if (Taken(candidate)) continue;
    if (CreateFileBytes(candidate, bytes, error)) {
      *path = candidate;
      return true;
    }
    // Any failure other than a name that is already taken ends the search at once, with `error` as
    // CreateFileBytes left it.
    if (error->failure != WriteFailure::kExists) return false;
  }
  return false;
}

/*
 * Builds inputs for tests: the paths and bytes of files under the source tree's
 * tests/data/complete/, GIFs made in memory with a chosen screen size, and an empty folder of each
 * test's own under GoogleTest's temporary folder.
 */
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/file_bytes.h"

namespace test_files {

std::string DataPath(const std::string& name) {
  return std::string(VELBO_SOURCE_DIR) + "/tests/data/complete/" + name;
}

std::string DataBytes(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  ReadFileBytes(DataPath(name), &bytes);
  // The bytes go into a std::string by range, so zero bytes inside the file are kept.
  return std::string(bytes.begin(), bytes.end());
}

std::string Gif(int width, int height) {
  std::string gif = "GIF89a";
  // Appends the low byte, then the high byte: 300 gives 0x2C, 0x01. Bits above 16 are dropped.
  const auto put16 = [&](int v) {
    gif += static_cast<char>(v & 0xFF);
    gif += static_cast<char>((v >> 8) & 0xFF);
  };
  put16(width);
  put16(height);
  gif += std::string("\x80\x00\x00", 3);                // a colour table of two entries
  gif += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
  gif += '\x2C';                                         // the image: one pixel at 0, 0
  put16(0);
  put16(0);
  put16(1);
  put16(1);
  gif += '\x00';
  gif += '\x02';                                         // codes of 3 bits: clear, 0, end
  gif += std::string("\x02\x44\x01\x00", 4);
  gif += '\x3B';
  return gif;
}

std::filesystem::path FreshTestFolder(const std::string& prefix) {
  // Reads the running test's information, so this must be called from inside a test.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clearing first removes files a previous run of the same test left behind.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace test_files

// The authoring tool's file helpers: whole files in and out byte for byte,
// named in UTF-8, and clear failures; the folder of the running program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/file_bytes.h"
#include "tools/utf8_args.h"

namespace {

// Each test gets a fresh folder from mkdtemp. TearDown unlinks only the two names the tests write
// and then calls rmdir, which removes a folder only when it is empty.
class ToolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the writable buffer of a
    // std::string rather than a string literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "velbo-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    // The trailing slash lets each test append a bare file name.
    folder_ = pattern + "/";
  }
  void TearDown() override {
    for (const char* name : {"r\xC3\xA9ponse.jpg", "empty.bin"}) {
      unlink((folder_ + name).c_str());
    }
    rmdir(folder_.c_str());
  }
  std::string folder_;
};

TEST_F(ToolFiles, BytesGoOutAndComeBackExactly) {
  // 300 * 256 = 76800 bytes. Because 7 is odd, i * 7 taken modulo 256 passes through all 256 byte
  // values in every run of 256.
  std::vector<std::uint8_t> many;  // more than one read's worth
  for (int i = 0; i < 300 * 256; ++i) many.push_back(static_cast<std::uint8_t>(i * 7));
  // The cases are an empty file, a lone zero byte, and CR, LF, 0x1A and 0xFF, which a text-mode
  // stream could translate or stop at.
  const std::vector<std::uint8_t> cases[] = {{}, {0x00}, {'\r', '\n', 0x1A, 0xFF}, many};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    const std::string name = folder_ + (bytes.empty() ? "empty.bin" : "r\xC3\xA9ponse.jpg");
    ASSERT_TRUE(WriteFileBytes(name, bytes));
    // The vector starts with two bytes, so a read that appended instead of replacing, or that left
    // an empty file's vector untouched, would fail.
    std::vector<std::uint8_t> read = {9, 9};
    ASSERT_TRUE(ReadFileBytes(name, &read));
    EXPECT_TRUE(read == bytes) << read.size() << " bytes read";
  }
}

TEST_F(ToolFiles, WhatCannotBeReadOrWrittenIsRefused) {
  std::vector<std::uint8_t> read;
  EXPECT_FALSE(ReadFileBytes(folder_ + "absent.jpg", &read));
  EXPECT_FALSE(ReadFileBytes(folder_, &read));  // a folder
  EXPECT_FALSE(ReadFileBytes("", &read));
  EXPECT_FALSE(WriteFileBytes(folder_ + "no/such/folder.bin", {1, 2, 3}));
  EXPECT_FALSE(WriteFileBytes(folder_, {1, 2, 3}));
}

// The test binary must be named velbo_unit_tests and sit in the folder that ExecutableFolder
// returns.
TEST(ToolArgs, ExecutableFolderHoldsTheRunningProgram) {
  const std::string folder = ExecutableFolder(nullptr);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(access((folder + "velbo_unit_tests").c_str(), X_OK), 0) << folder;
}

}  // namespace

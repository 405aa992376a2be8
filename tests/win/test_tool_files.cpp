// The authoring tool's file and command-line helpers on Windows: a file
// named in UTF-8 is the file of that Unicode name (never the ANSI reading
// of its bytes), its bytes go in and out exactly (no text-mode line ends or
// end-of-file byte), and the executable's folder comes back in UTF-8.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tools/file_bytes.h"
#include "tools/prepared_copy.h"
#include "tools/utf8_args.h"

namespace {

std::string ToUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string text(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], length,
                      nullptr, nullptr);
  return text;
}

class ToolFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    ASSERT_TRUE(length > 0 && length < MAX_PATH);
    folder_ = std::wstring(temp) + L"velbo-fichiers-\u00E9t\u00E9-" +
              std::to_wstring(GetCurrentProcessId()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr)) << GetLastError();
  }
  void TearDown() override {
    for (const wchar_t* name : {L"r\u00E9ponse.jpg", L"vide.bin", L"\u00E9t\u00E9-reduite.jpg",
                                L"\u00E9t\u00E9-reduite-2.jpg"}) {
      DeleteFileW((folder_ + name).c_str());
    }
    RemoveDirectoryW(folder_.c_str());
  }
  std::wstring folder_;
};

TEST_F(ToolFiles, Utf8NamesAreUnicodeNames) {
  const std::string name = ToUtf8(folder_) + "r\xC3\xA9ponse.jpg";
  std::vector<std::uint8_t> bytes;
  for (int round = 0; round < 300; ++round) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  }
  bytes.insert(bytes.end(), {'\r', '\n', '\n', 0x1A, '\r'});
  ASSERT_TRUE(WriteFileBytes(name, bytes));
  EXPECT_NE(GetFileAttributesW((folder_ + L"r\u00E9ponse.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(name, &read));
  EXPECT_TRUE(read == bytes) << read.size() << " bytes read, " << bytes.size() << " written";

  // The Windows-1252 spelling of the same name is not UTF-8: it names
  // nothing, rather than the file through the ANSI code page.
  EXPECT_FALSE(ReadFileBytes(ToUtf8(folder_) + "r\xE9ponse.jpg", &read));
  EXPECT_FALSE(ReadFileBytes(ToUtf8(folder_) + "absent.jpg", &read));
  EXPECT_FALSE(WriteFileBytes(ToUtf8(folder_) + "pas\\de\\dossier.bin", bytes));

  ASSERT_TRUE(WriteFileBytes(ToUtf8(folder_) + "vide.bin", {}));
  read = {1, 2, 3};
  ASSERT_TRUE(ReadFileBytes(ToUtf8(folder_) + "vide.bin", &read));
  EXPECT_TRUE(read.empty());
}

// A prepared copy goes under a free Unicode name, and a file created new
// never takes the place of one already there.
TEST_F(ToolFiles, CopiesNeverReplaceAFile) {
  const std::string folder = ToUtf8(folder_);
  const std::string name = "\xC3\xA9t\xC3\xA9-reduite.jpg";
  ASSERT_TRUE(WriteFileBytes(folder + name, {'o', 'l', 'd'}));
  WriteError error;
  EXPECT_FALSE(CreateFileBytes(folder + name, {'n', 'e', 'w'}, &error));
  EXPECT_EQ(error.failure, WriteFailure::kExists);

  std::string path;
  ASSERT_TRUE(WriteNewCopy(folder, name, {'n', 'e', 'w'}, &path, &error));
  EXPECT_NE(GetFileAttributesW((folder_ + L"\u00E9t\u00E9-reduite-2.jpg").c_str()), INVALID_FILE_ATTRIBUTES);
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(ReadFileBytes(folder + name, &read));
  EXPECT_EQ(std::string(read.begin(), read.end()), "old");
  ASSERT_TRUE(ReadFileBytes(path, &read));
  EXPECT_EQ(std::string(read.begin(), read.end()), "new");
}

TEST(ToolArgs, ExecutableFolderInUtf8) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  ASSERT_TRUE(length > 0 && length < MAX_PATH);
  std::wstring folder(path, length);
  folder.erase(folder.find_last_of(L"\\/") + 1);
  EXPECT_EQ(ExecutableFolder(nullptr), ToUtf8(folder));
  EXPECT_EQ(ExecutableFolder("ignored\\when\\the\\system\\says.exe"), ToUtf8(folder));
}

}  // namespace

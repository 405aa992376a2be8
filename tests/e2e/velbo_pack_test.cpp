// velbo-pack.exe, the authoring tool built for Windows, run as an author
// runs it: a child process given a Unicode command line, whose exit code and
// output (UTF-8) are read back. It grades answers as the player does, packs
// quizzes into a copy of the bare player in folders and files whose names
// carry accents (and the player it makes starts and shows the quiz), takes
// the player it carries by default, and refuses a missing quiz without
// writing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grading/grade_answer.h"
#include "player_harness.h"
#include "resources/header_ids.h"

namespace e2e {
namespace {

constexpr DWORD kToolTimeoutMs = 30000;
constexpr char kPackFiles[] = "velbo-pack-files\\";  // beside this driver

std::wstring Wide(const std::string& text, UINT code_page) {
  if (text.empty()) return std::wstring();
  int length = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()),
                                   nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0) {
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  }
  return wide;
}

std::string Narrow(const std::wstring& wide, UINT code_page) {
  if (wide.empty()) return std::string();
  int length = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                   nullptr, 0, nullptr, nullptr);
  std::string text(length > 0 ? length : 0, '\0');
  if (length > 0) {
    WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), &text[0],
                        length, nullptr, nullptr);
  }
  return text;
}

std::wstring FromUtf8(const std::string& utf8) { return Wide(utf8, CP_UTF8); }
std::string ToUtf8(const std::wstring& wide) { return Narrow(wide, CP_UTF8); }

std::wstring DriverFolderW() { return Wide(DriverFolder(), CP_ACP); }

// A whole file's bytes; nothing when it cannot be read.
bool ReadWholeFile(const std::wstring& path, std::string* bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bytes->clear();
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes->append(chunk, got);
  CloseHandle(file);
  return true;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  CloseHandle(file);
  return ok;
}

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder of the test's own in the temporary folder, named from `stem`, and
// removed with the files in it at the end.
class TempFolder {
 public:
  explicit TempFolder(const std::wstring& stem) {
    static int counter = 0;
    wchar_t temp[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH) return;
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::wstring path = std::wstring(temp) + stem + std::to_wstring(GetCurrentProcessId()) +
                          L"-" + std::to_wstring(++counter);
      if (CreateDirectoryW(path.c_str(), nullptr)) {
        path_ = path + L"\\";
        return;
      }
      if (GetLastError() != ERROR_ALREADY_EXISTS) return;
    }
  }
  ~TempFolder() {
    if (path_.empty()) return;
    for (const std::wstring& name : Names()) {
      SetFileAttributesW((path_ + name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW((path_ + name).c_str());
    }
    RemoveDirectoryW(path_.c_str());
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // With a trailing backslash; empty when the folder could not be made.
  const std::wstring& path() const { return path_; }

  // Names of the files in the folder, sorted.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((path_ + L"*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::wstring path_;
};

// One argument as the C runtime and CommandLineToArgvW read it back: in
// quotes, with the backslashes before a quote (or before the closing quote)
// doubled and the quote escaped.
std::wstring Quote(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

// What a run of the tool gave. Its output and errors are as it wrote them
// (UTF-8), with the C runtime's "\r\n" line ends read back as "\n".
struct ToolRun {
  bool finished = false;
  DWORD exit_code = 0;
  std::string out, err;
  std::string failure;  // why the run could not be made or did not finish
};

std::string WithoutCarriageReturns(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Runs velbo-pack.exe from this driver's folder with `args`, in a working
// folder of its own, its output and errors going to files there. It runs
// without a console: a console host would outlive it, holding those files
// and the folder open.
ToolRun RunTool(const std::vector<std::wstring>& args, const std::wstring& tool_folder = std::wstring()) {
  ToolRun run;
  TempFolder scratch(L"velbo-pack-run-");
  if (scratch.path().empty()) {
    run.failure = "no working folder for the tool";
    return run;
  }
  const std::wstring tool = (tool_folder.empty() ? DriverFolderW() : tool_folder) + L"velbo-pack.exe";
  std::wstring command = Quote(tool);
  for (const std::wstring& arg : args) command += L" " + Quote(arg);

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const std::wstring out_path = scratch.path() + L"out.txt", err_path = scratch.path() + L"err.txt";
  HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                          OPEN_EXISTING, 0, nullptr);
  HANDLE out = CreateFileW(out_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, CREATE_ALWAYS, 0, nullptr);
  HANDLE err = CreateFileW(err_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION info{};
  const bool started = out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
                       CreateProcessW(tool.c_str(), &command[0], nullptr, nullptr, TRUE,
                                      DETACHED_PROCESS, nullptr, scratch.path().c_str(), &startup,
                                      &info);
  if (!started) run.failure = "velbo-pack.exe did not start, error " + std::to_string(GetLastError());
  for (HANDLE h : {in, out, err}) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  if (!started) return run;
  CloseHandle(info.hThread);
  if (WaitForSingleObject(info.hProcess, kToolTimeoutMs) == WAIT_OBJECT_0) {
    run.finished = GetExitCodeProcess(info.hProcess, &run.exit_code) != 0;
  } else {
    TerminateProcess(info.hProcess, 99);
    WaitForSingleObject(info.hProcess, kStepTimeoutMs);
    run.failure = "velbo-pack.exe did not end within " + std::to_string(kToolTimeoutMs) + " ms";
  }
  CloseHandle(info.hProcess);
  ReadWholeFile(out_path, &run.out);
  ReadWholeFile(err_path, &run.err);
  run.out = WithoutCarriageReturns(run.out);
  run.err = WithoutCarriageReturns(run.err);
  return run;
}

// The bytes of resource `id` of `type` in an executable, read by the
// system's own resource loader; nothing when it holds none.
bool ResourceBytes(const std::wstring& exe, int id, const wchar_t* type, std::string* bytes) {
  HMODULE module =
      LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return false;
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data != nullptr) bytes->assign(static_cast<const char*>(data), SizeofResource(module, found));
  FreeLibrary(module);
  return data != nullptr;
}

// A folder with accents in its name holding a copy of the bare player. Two
// of them (in "Łódź") have no byte in Windows-1252, the ANSI code page here,
// so a name that went through that code page anywhere would be lost.
class VelboPack : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    ASSERT_TRUE(CopyFileW((DriverFolderW() + L"velbo.exe").c_str(),
                          (folder_.path() + L"velbo.exe").c_str(), FALSE))
        << "velbo.exe could not be copied, error " << GetLastError();
  }

  // Copies a file shipped beside the driver for these tests into the folder.
  void CopyPackFile(const char* name, const std::wstring& as) {
    const std::wstring from = DriverFolderW() + Wide(kPackFiles, CP_ACP) + Wide(name, CP_ACP);
    ASSERT_TRUE(CopyFileW(from.c_str(), (folder_.path() + as).c_str(), FALSE))
        << name << " could not be copied, error " << GetLastError();
  }

  std::string In(const std::wstring& name) const { return ToUtf8(folder_.path() + name); }

  TempFolder folder_{L"velbo-pack-r\u00E9ponses-\u0141\u00F3d\u017A-"};
};

// The verdict the player shows, from grading/grade_answer.h, for texts given
// in UTF-8, as UTF-8.
std::string PlayerVerdict(const std::string& accepted_utf8, const std::string& typed_utf8) {
  const std::string accepted = Narrow(FromUtf8(accepted_utf8), 1252);
  const std::string typed = Narrow(FromUtf8(typed_utf8), 1252);
  return ToUtf8(Wide(GradeAnswer(accepted.c_str(), typed.c_str()), 1252));
}

TEST(VelboPackGrade, PrintsThePlayersVerdictInUtf8) {
  const struct {
    const char* accepted;
    const char* typed;
    const char* verdict;
  } cases[] = {
      {"Paris", "paris", "BRAVO"},
      // Accented capitals are not folded: the one É against é is one edit.
      {"\xC3\x89lys\xC3\xA9" "e", "\xC3\x89LYS\xC3\x89" "E", "Quasiment"},
      // A verdict with an accent of its own.
      {"Saint-P\xC3\xA9tersbourg", "Saint-Petersburk", "y a de l'id\xC3\xA9" "e"},
      // The euro sign is byte 0x80 in Windows-1252, beyond Latin-1.
      {"5 \xE2\x82\xAC", "5 \xE2\x82\xAC", "BRAVO"},
      // Typed characters with no Windows-1252 byte, as Windows converts
      // them for the player: best fit, and a '?' for each half of an emoji.
      {"Lodz", "\xC5\x81\xC3\xB3" "d\xC5\xBA", "Quasiment"},
      {"Paris", "Paris\xF0\x9F\x98\x80", "Presque"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.accepted) + " / " + c.typed);
    ASSERT_EQ(PlayerVerdict(c.accepted, c.typed), c.verdict);
    ToolRun run = RunTool({L"grade", L"--", FromUtf8(c.accepted), FromUtf8(c.typed)});
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    EXPECT_EQ(run.out, std::string(c.verdict) + "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(VelboPackGrade, RefusesACharacterWithoutAWindows1252Byte) {
  ToolRun run = RunTool({L"grade", L"--", L"\u0101", L"a"});
  ASSERT_TRUE(run.finished) << run.failure;
  EXPECT_NE(run.exit_code, 0u);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("U+0101"), std::string::npos) << run.err;
}

TEST_F(VelboPack, PacksAQuizThatThePlayerShows) {
  CopyPackFile("capitales.toml", L"quiz.toml");
  ToolRun run = RunTool({FromUtf8(In(L"quiz.toml")), L"-o", FromUtf8(In(L"capitales.exe")),
                         L"--player", FromUtf8(In(L"velbo.exe"))});
  ASSERT_TRUE(run.finished) << run.failure;
  ASSERT_EQ(run.exit_code, 0u) << run.err;
  ASSERT_TRUE(Exists(folder_.path() + L"capitales.exe"));

  Player player("capitales.exe", folder_.path());
  ASSERT_TRUE(player.Start()) << player.error();
  HWND main_window = player.WaitUntilReady();
  ASSERT_NE(main_window, nullptr) << "the packed player did not come up";
  EXPECT_EQ(WindowText(main_window), "Capitales d'Europe");
  Panels panels;
  ASSERT_TRUE(FindPanels(main_window, &panels));
  EXPECT_EQ(WindowText(GetDlgItem(panels.header, kTitleId)), "Capitales d'Europe");
  DWORD exit_code = 1;
  ASSERT_TRUE(player.Close(&exit_code));
  EXPECT_EQ(exit_code, 0u);
}

// Pictures named with accents, found beside the quiz in a folder named with
// one: the question picture goes in as it is, the answer picture
// nibble-swapped.
TEST_F(VelboPack, PacksPicturesNamedWithAccents) {
  const std::wstring picture = L"drapeau \u00E9t\u00E9.jpg", answer = L"r\u00E9ponse.gif";
  CopyPackFile("france.jpg", picture);
  CopyPackFile("reponse-france.gif", answer);
  ASSERT_TRUE(WriteWholeFile(folder_.path() + L"quiz.toml",
                             "title = \"Drapeau\"\n"
                             "layout = \"pictures\"\n"
                             "notes = \"answer-picture\"\n\n"
                             "[[question]]\n"
                             "answer = \"France\"\n"
                             "picture = \"" + ToUtf8(picture) + "\"\n"
                             "answer_picture = \"" + ToUtf8(answer) + "\"\n"));
  ToolRun run = RunTool({FromUtf8(In(L"quiz.toml")), L"-o", FromUtf8(In(L"drapeau.exe")),
                         L"--player", FromUtf8(In(L"velbo.exe"))});
  ASSERT_TRUE(run.finished) << run.failure;
  ASSERT_EQ(run.exit_code, 0u) << run.err;

  std::string jpeg, gif, packed;
  ASSERT_TRUE(ReadWholeFile(folder_.path() + picture, &jpeg));
  ASSERT_TRUE(ReadWholeFile(folder_.path() + answer, &gif));
  for (char& b : gif) {
    const auto u = static_cast<unsigned char>(b);
    b = static_cast<char>(((u << 4) | (u >> 4)) & 0xFF);
  }
  ASSERT_TRUE(ResourceBytes(folder_.path() + L"drapeau.exe", 401, L"IMG", &packed));
  EXPECT_TRUE(packed == jpeg) << "resource 401 differs from the question picture";
  ASSERT_TRUE(ResourceBytes(folder_.path() + L"drapeau.exe", 10401, L"IMG", &packed));
  EXPECT_TRUE(packed == gif) << "resource 10401 is not the answer picture nibble-swapped";
}

// Without --player, velbo-pack.exe packs into the bare player it carries: a
// copy of it alone in a folder makes the player that velbo.exe gives.
TEST_F(VelboPack, CarriesTheBarePlayer) {
  CopyPackFile("capitales.toml", L"quiz.toml");
  TempFolder alone(L"velbo-pack-seul-");
  ASSERT_TRUE(CopyFileW((DriverFolderW() + L"velbo-pack.exe").c_str(), (alone.path() + L"velbo-pack.exe").c_str(),
                        FALSE));
  ToolRun run = RunTool({FromUtf8(In(L"quiz.toml")), L"-o", FromUtf8(In(L"capitales.exe"))}, alone.path());
  ASSERT_TRUE(run.finished) << run.failure;
  ASSERT_EQ(run.exit_code, 0u) << run.err;
  run = RunTool({FromUtf8(In(L"quiz.toml")), L"-o", FromUtf8(In(L"reference.exe")), L"--player",
                 FromUtf8(In(L"velbo.exe"))});
  ASSERT_EQ(run.exit_code, 0u) << run.err;
  std::string made, reference;
  ASSERT_TRUE(ReadWholeFile(folder_.path() + L"capitales.exe", &made));
  ASSERT_TRUE(ReadWholeFile(folder_.path() + L"reference.exe", &reference));
  EXPECT_TRUE(made == reference) << "the carried player differs from velbo.exe";
}

TEST_F(VelboPack, AMissingQuizIsNamedAndNothingIsWritten) {
  const std::string quiz = In(L"absente.toml");
  ToolRun run = RunTool({FromUtf8(quiz), L"-o", FromUtf8(In(L"out.exe")), L"--player",
                         FromUtf8(In(L"velbo.exe"))});
  ASSERT_TRUE(run.finished) << run.failure;
  EXPECT_NE(run.exit_code, 0u);
  EXPECT_NE(run.err.find(quiz), std::string::npos) << run.err;
  EXPECT_EQ(folder_.Names(), std::vector<std::wstring>{L"velbo.exe"});
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// The page's data: the part of the page that holds the quiz.
std::string PageData(const std::string& page) {
  const std::string start = "id=\"velbo-data\">";
  const std::size_t from = page.find(start);
  if (from == std::string::npos) return "(no data)";
  const std::size_t end = page.find("</script>", from);
  return page.substr(from + start.size(), end - from - start.size());
}

// velbo-pack.exe alone makes a quiz's web page, and the page of a player
// already handed out holds the same quiz as the page of its source: the
// blocks and pictures as the player carries them.
TEST_F(VelboPack, MakesTheSameWebPageFromASourceAndFromItsPlayer) {
  CopyPackFile("capitales.toml", L"quiz.toml");
  ToolRun run = RunTool({FromUtf8(In(L"quiz.toml")), L"-o", FromUtf8(In(L"capitales.exe"))});
  ASSERT_TRUE(run.finished) << run.failure;
  ASSERT_EQ(run.exit_code, 0u) << run.err;
  for (const wchar_t* input : {L"quiz.toml", L"capitales.exe"}) {
    const std::wstring page = std::wstring(input) + L".html";
    run = RunTool({L"web", FromUtf8(In(input)), L"-o", FromUtf8(In(page))});
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.exit_code, 0u) << run.err;
    EXPECT_NE(run.out.find(" MB\n"), std::string::npos) << run.out;
  }
  std::string from_source, from_player;
  ASSERT_TRUE(ReadWholeFile(folder_.path() + L"quiz.toml.html", &from_source));
  ASSERT_TRUE(ReadWholeFile(folder_.path() + L"capitales.exe.html", &from_player));
  EXPECT_EQ(from_source.rfind("<!DOCTYPE html>", 0), 0u);
  // The two pages differ only by their names (quiz.toml, capitales.exe).
  std::string source_data = PageData(from_source), player_data = PageData(from_player);
  source_data.erase(0, source_data.find(",\"core\""));
  player_data.erase(0, player_data.find(",\"core\""));
  EXPECT_EQ(source_data, player_data);
  EXPECT_EQ(from_source.find("Lisbonne"), std::string::npos) << "an accepted answer in clear";

  // The bare player holds no quiz to make a page of.
  run = RunTool({L"web", FromUtf8(In(L"velbo.exe")), L"-o", FromUtf8(In(L"bare.html"))});
  ASSERT_TRUE(run.finished) << run.failure;
  EXPECT_NE(run.exit_code, 0u);
  EXPECT_NE(run.err.find("holds no quiz"), std::string::npos) << run.err;
  EXPECT_FALSE(Exists(folder_.path() + L"bare.html"));
}

}  // namespace
}  // namespace e2e

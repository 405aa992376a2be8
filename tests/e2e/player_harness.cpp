/*
 * Drives a player executable for end-to-end tests. Player starts it in a fresh folder under the
 * temporary folder and finds its main window and message boxes by enumerating the top-level
 * windows of its process id. Player also reads, writes and removes files in that folder, and its
 * destructor kills the process and deletes the folder. The free functions act on windows from
 * outside the player: they read and set texts through SendMessageTimeout in UTF-16, converted to
 * and from Windows-1252, post keys, and capture the screen into pixels or BMP files. Waits poll
 * until a deadline, and Sync counts on a sent message being handled only once the target thread
 * reads its messages.
 */
#include "player_harness.h"

#include <tlhelp32.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace e2e {

namespace {

// The pause between checks in WaitUntil, short so a test sees a change soon after it happens.
constexpr DWORD kPollMs = 5;

// Search terms and results for CollectTopLevel, passed through the LPARAM of EnumWindows.
struct ProcessWindows {
  DWORD pid;
  const char* class_name;
  const char* caption;  // null: any
  std::vector<HWND> found;
};

// Keeps windows of the given process whose class matches exactly, and whose caption matches too
// when one is given; always returns TRUE so every top-level window is visited.
BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<ProcessWindows*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->pid || ClassName(window) != search->class_name) return TRUE;
  if (search->caption != nullptr && WindowText(window) != search->caption) return TRUE;
  search->found.push_back(window);
  return TRUE;
}

// The windows come in the order EnumWindows gives them, and FindMainWindow takes the first.
std::vector<HWND> TopLevelWindows(DWORD pid, const char* class_name, const char* caption) {
  ProcessWindows search{pid, class_name, caption, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Names combine the process id with a counter kept across calls, so two Players in one driver get
// different folders. A name already in use moves on to the next number, up to 1000 tries, and any
// other failure gives the empty string. The result ends in a backslash, so callers append file
// names to it directly.
std::string MakeWorkingFolder() {
  static int counter = 0;
  char temp[MAX_PATH];
  DWORD length = GetTempPathA(MAX_PATH, temp);
  // GetTempPathA returns the size it needs, larger than the buffer, when the path does not fit.
  if (length == 0 || length >= MAX_PATH) return std::string();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "velbo-e2e-%lu-%d",
                  static_cast<unsigned long>(GetCurrentProcessId()), ++counter);
    std::string folder = std::string(temp) + name;
    if (CreateDirectoryA(folder.c_str(), nullptr)) return folder + "\\";
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return std::string();
}

// Removes a folder and everything in it.
void RemoveFolder(const std::string& folder) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string path = folder + name;
      // Subfolders are emptied first, since RemoveDirectoryA removes only an empty folder.
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolder(path + "\\");
      } else {
        // DeleteFileA fails on a read-only file, such as one a test marked read-only, so the
        // attribute is cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryA(folder.c_str());
}

// A name in this program's ANSI code page (as GetTempPathA gives it) in
// UTF-16.
std::wstring FromAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  // The first call only measures; a failed measure gives 0 and so an empty result.
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(length > 0 ? length : 0, L'\0');
  if (length > 0) {
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  }
  return wide;
}

}  // namespace

// Lets gtest print a Box as its position, then its size, e.g. "(10, 20) 300 x 40".
void PrintTo(const Box& box, std::ostream* out) {
  *out << "(" << box.x << ", " << box.y << ") " << box.width << " x " << box.height;
}

Box BoxOf(const RECT& rect) {
  // A RECT from left 10 to right 310 gives width 300.
  return Box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The condition is checked at least once, even with a timeout of 0, and once more after the
// deadline, so a change during the last sleep still counts. The unsigned subtraction stays right
// when GetTickCount wraps.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= timeout_ms) return done();
    Sleep(kPollMs);
  }
}

// The timeouts make a hung window give "" instead of blocking the test. The text is returned in
// Windows-1252, the encoding tests compare with, and characters with no byte there become the
// default character.
std::string WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, kStepTimeoutMs, &length)) {
    return std::string();
  }
  // One more slot for the terminating null that WM_GETTEXT writes.
  std::wstring wide(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(&wide[0]),
                           SMTO_NORMAL, kStepTimeoutMs, &copied)) {
    return std::string();
  }
  // Keeps only the characters actually copied, since the text may shrink between the two messages;
  // at most size - 1 fit before the null.
  wide.resize(copied < wide.size() ? copied : wide.size() - 1);
  if (wide.empty()) return std::string();
  int size = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                 nullptr, nullptr);
  std::string text(size, '\0');
  WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size, nullptr,
                      nullptr);
  return text;
}

std::string ClassName(HWND window) {
  char name[256];
  int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

Box ScreenBox(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return BoxOf(rect);
}

Box ChildBox(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // The screen rectangle's two corners are mapped as two POINTs into the parent's client
  // coordinates.
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return BoxOf(rect);
}

Box ClientBox(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return BoxOf(rect);
}

// Fills a top-down 32-bit DIB, so the pixel at (x, y) is pixels[y * width + x]; an empty area or a
// failed copy gives an empty vector.
std::vector<DWORD> CaptureScreen(const Box& area) {
  std::vector<DWORD> pixels;
  if (area.width <= 0 || area.height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = area.width;
  info.bmiHeader.biHeight = -area.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory != nullptr && bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, area.width, area.height, screen, area.x, area.y, SRCCOPY)) {
      // Makes sure GDI has finished writing the bits before they are read through the pointer.
      GdiFlush();
      const DWORD* first = static_cast<const DWORD*>(bits);
      pixels.assign(first, first + static_cast<size_t>(area.width) * area.height);
      // Clears the top byte so that pixels compare as 0x00RRGGBB values, whatever BitBlt leaves
      // there.
      for (DWORD& pixel : pixels) pixel &= 0x00FFFFFF;
    }
    // A bitmap still selected into a DC cannot be deleted, so the old one goes back first.
    SelectObject(memory, old);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// Returns once the window's thread has handled a sent WM_NULL, that is, once it is reading its
// messages; false on timeout or when the window is gone.
bool Sync(HWND window, DWORD timeout_ms) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, timeout_ms, &result) != 0;
}

// The text is taken as Windows-1252 and sent as UTF-16. Success needs WM_SETTEXT itself to return
// TRUE. Setting the text this way posts no key messages.
bool SetText(HWND window, const std::string& text) {
  std::wstring wide(text.size() + 1, L'\0');
  if (!text.empty()) {
    int length = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), &wide[0],
                                     static_cast<int>(wide.size()));
    if (length <= 0) return false;
    // One byte of Windows-1252 gives one UTF-16 unit, so length never exceeds text.size() and the
    // null slot is kept.
    wide.resize(length + 1);
    wide[length] = L'\0';
  }
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                             SMTO_NORMAL, kStepTimeoutMs, &result) != 0 &&
         result != 0;
}

namespace {

// The lParam of a real key: repeat count 1 and the key's scan code; a key-up
// also has the previous-state and transition bits.
LPARAM KeyDownBits(UINT key) {
  // The scan code goes in bits 16 to 23; map type 0 turns a virtual key into a scan code.
  return 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, 0 /* MAPVK_VK_TO_VSC */)) << 16);
}
LPARAM KeyUpBits(UINT key) {
  return KeyDownBits(key) | (static_cast<LPARAM>(1) << 30) | (static_cast<LPARAM>(1) << 31);
}

}  // namespace

// The key-up is posted only when the key-down was.
bool PostKey(HWND window, UINT key) { return PostKeyDown(window, key) && PostKeyUp(window, key); }

bool PostKeyDown(HWND window, UINT key) {
  return PostMessageA(window, WM_KEYDOWN, key, KeyDownBits(key)) != 0;
}

bool PostKeyUp(HWND window, UINT key) {
  return PostMessageA(window, WM_KEYUP, key, KeyUpBits(key)) != 0;
}

// Clears the modified flag synchronously, then posts a message that sets it. Posted messages to
// one window are handled in order, so seeing the flag set means that every message posted to the
// edit before, such as a key from PostKey, has been handled. This changes the edit's own modified
// flag.
bool Settle(HWND edit, DWORD timeout_ms) {
  DWORD_PTR modified = 0;
  if (!SendMessageTimeoutA(edit, EM_SETMODIFY, FALSE, 0, SMTO_NORMAL, timeout_ms, &modified) ||
      !PostMessageA(edit, EM_SETMODIFY, TRUE, 0)) {
    return false;
  }
  return WaitUntil(
      [&] {
        return SendMessageTimeoutA(edit, EM_GETMODIFY, 0, 0, SMTO_NORMAL, timeout_ms, &modified) &&
               modified != 0;
      },
      timeout_ms);
}

bool TypeAndPress(HWND edit, const std::string& text, UINT key) {
  // Stops at the first step that fails.
  return SetText(edit, text) && PostKey(edit, key) && Settle(edit);
}

// SetFocus acts on another thread's window only while that thread's input is attached to ours, so
// the attachment lasts just for the call. Success then waits until the target thread reports the
// focus and has answered a sent message.
bool MoveFocus(HWND control) {
  DWORD target_thread = GetWindowThreadProcessId(control, nullptr);
  DWORD own_thread = GetCurrentThreadId();
  if (target_thread == 0 || !AttachThreadInput(own_thread, target_thread, TRUE)) return false;
  SetFocus(control);
  AttachThreadInput(own_thread, target_thread, FALSE);
  return WaitUntil([&] { return FocusOf(control) == control; }, kStepTimeoutMs) && Sync(control);
}

// Returns the focus of the window's thread, which may be some other window; null when the thread
// has no focus or cannot be queried.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Writes a 24-bit bottom-up BMP, so rows go from the bottom of the area up, with bytes in blue,
// green, red order. Each row is padded to a multiple of 4 bytes; for example, a width of 5 needs
// 15 bytes and is padded to 16.
bool SaveScreenshot(const Box& area, const std::string& path) {
  std::vector<DWORD> pixels = CaptureScreen(area);
  if (pixels.empty()) return false;
  int row_size = (area.width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(row_size) * area.height;
  info.biSize = sizeof info;
  info.biWidth = area.width;
  info.biHeight = area.height;  // bottom-up
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int y = area.height - 1; y >= 0; --y) {
    std::string row(row_size, '\0');
    for (int x = 0; x < area.width; ++x) {
      DWORD pixel = pixels[static_cast<size_t>(y) * area.width + x];
      row[x * 3] = static_cast<char>(pixel & 0xFF);
      row[x * 3 + 1] = static_cast<char>((pixel >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>((pixel >> 16) & 0xFF);
    }
    bytes += row;
  }
  // CREATE_ALWAYS overwrites an earlier shot of the same name.
  HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  // CloseHandle is evaluated first, so the handle is closed even when the write failed.
  return CloseHandle(out) && ok;
}

bool KeepScreenshot(const Box& area, const std::string& name) {
  const char* folder = std::getenv("VELBO_E2E_SHOTS");
  // With the variable unset or empty, nothing is saved and true is returned, so screenshots that
  // were not asked for never fail a test.
  if (folder == nullptr || *folder == '\0') return true;
  return SaveScreenshot(area, std::string(folder) + "\\" + name + ".bmp");
}

DWORD ScreenColourAt(HWND window, int x, int y) {
  POINT at{x, y};
  // 0xFFFFFFFF marks a failure, since every captured pixel has its top byte cleared.
  if (!ClientToScreen(window, &at)) return 0xFFFFFFFF;
  std::vector<DWORD> pixel = CaptureScreen(Box{at.x, at.y, 1, 1});
  return pixel.empty() ? 0xFFFFFFFF : pixel[0];
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* class_name) {
  std::vector<HWND> children;
  // Direct children only, in the order GW_HWNDNEXT walks them.
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassName(child) == class_name) children.push_back(child);
  }
  return children;
}

// Needs exactly two child dialogs. When only one of them has a scroll bar, that one is the page;
// otherwise the lower one is, e.g. of y 0 and y 60, the dialog at 60.
bool FindPanels(HWND main_window, Panels* panels) {
  std::vector<HWND> dialogs = ChildrenOfClass(main_window, kDialogClass);
  if (dialogs.size() != 2) return false;
  const LONG scroll_bars = WS_VSCROLL | WS_HSCROLL;
  bool first_scrolls = (GetWindowLongA(dialogs[0], GWL_STYLE) & scroll_bars) != 0;
  bool second_scrolls = (GetWindowLongA(dialogs[1], GWL_STYLE) & scroll_bars) != 0;
  bool first_is_page = first_scrolls != second_scrolls
                           ? first_scrolls
                           : ChildBox(dialogs[0]).y > ChildBox(dialogs[1]).y;
  panels->page = dialogs[first_is_page ? 0 : 1];
  panels->header = dialogs[first_is_page ? 1 : 0];
  return true;
}

std::string MessageBoxText(HWND box) {
  HWND text = GetDlgItem(box, kMessageTextId);
  // Empty when the box has no control with that id.
  return text != nullptr ? WindowText(text) : std::string();
}

// Posted rather than sent, so the caller is not held up by whatever the press leads to; the lParam
// carries the button's handle, as a real click does.
bool PressOk(HWND box) {
  return PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK))) != 0;
}

std::vector<HWND> TopLevelWindowsOf(DWORD pid, const char* class_name, const char* caption) {
  return TopLevelWindows(pid, class_name, caption);
}

// Returns the driver's folder with its trailing separator; a truncated path (length equal to
// MAX_PATH) or one with no separator gives "".
std::string DriverFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length < MAX_PATH ? length : 0);
  size_t slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
}

Player::Player(std::string exe_name, std::wstring exe_folder)
    : exe_name_(std::move(exe_name)), exe_folder_(std::move(exe_folder)) {}

Player::~Player() {
  // Kill needs the process handle, so it runs before the handle is closed, and the folder is
  // removed only after the process has ended.
  Kill();
  if (process_ != nullptr) CloseHandle(process_);
  if (!folder_.empty()) RemoveFolder(folder_);
}

// Makes the folder once and keeps it across restarts, so files written by one run are found by the
// next.
bool Player::PrepareFolder() {
  if (folder_.empty()) folder_ = MakeWorkingFolder();
  if (folder_.empty()) error_ = "no working folder could be made in the temporary folder";
  return !folder_.empty();
}

bool Player::Start() {
  if (Running()) {
    error_ = "already started";
    return false;
  }
  // On a restart, the handle of the process that ended is released and the same folder is reused.
  if (process_ != nullptr) {
    CloseHandle(process_);
    process_ = nullptr;
    pid_ = 0;
  }
  if (!PrepareFolder()) return false;
  PROCESS_INFORMATION info{};
  // The ANSI call covers a plain start; a folder of the test's own or command-line arguments go
  // through the wide call.
  if (exe_folder_.empty() && arguments_.empty()) {
    std::string path = DriverFolder() + exe_name_;
    std::string command = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder_.c_str(), &startup, &info)) {
      error_ = "CreateProcess failed for " + path + ", error " + std::to_string(GetLastError());
      return false;
    }
  } else {
    std::wstring folder_of_exe = exe_folder_.empty() ? FromAnsi(DriverFolder()) : exe_folder_;
    std::wstring path = folder_of_exe + FromAnsi(exe_name_);
    std::wstring command = L"\"" + path + L"\"";
    if (!arguments_.empty()) command += L" " + arguments_;
    std::wstring folder = FromAnsi(folder_);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Wine now and then refuses, with ERROR_INTERNAL_ERROR, to start an
    // executable written a moment before by another process: once more.
    bool started = CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.c_str(), &startup, &info);
    if (!started && GetLastError() == ERROR_INTERNAL_ERROR) {
      Sleep(500);
      started = CreateProcessW(path.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                               &startup, &info);
    }
    if (!started) {
      error_ = "CreateProcess failed for " + exe_name_ + " in a folder of the test's, error " +
               std::to_string(GetLastError());
      return false;
    }
  }
  // Only the process handle is kept.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  pid_ = info.dwProcessId;
  return true;
}

HWND Player::FindMainWindow() const {
  if (process_ == nullptr) return nullptr;
  std::vector<HWND> windows = TopLevelWindows(pid_, kMainWindowClass, nullptr);
  return windows.empty() ? nullptr : windows.front();
}

std::vector<HWND> Player::MessageBoxes(const char* caption) const {
  if (process_ == nullptr) return {};
  // Message boxes are the process's top-level windows of the dialog class; a null caption matches
  // any caption.
  return TopLevelWindows(pid_, kDialogClass, caption);
}

// Within one check, a visible box wins over the main window. Both stay null when the process exits
// or time runs out.
Player::Shown Player::WaitForBoxOrMainWindow(const char* caption, DWORD timeout_ms) {
  Shown shown;
  WaitUntil(
      [&] {
        std::vector<HWND> boxes = MessageBoxes(caption);
        // A box is only complete once it is shown; its text is set before.
        for (HWND box : boxes) {
          if (IsWindowVisible(box)) {
            shown.box = box;
            return true;
          }
        }
        HWND main_window = FindMainWindow();
        if (main_window != nullptr && IsWindowVisible(main_window)) {
          shown.main_window = main_window;
          return true;
        }
        return !Running();
      },
      timeout_ms);
  return shown;
}

// Ready means the main window and both panels are visible and the thread answers a sent message.
// The time left from the first wait bounds Sync, at least 1 ms.
HWND Player::WaitUntilReady(DWORD timeout_ms) {
  DWORD start = GetTickCount();
  HWND main_window = nullptr;
  bool shown = WaitUntil(
      [&] {
        main_window = FindMainWindow();
        if (main_window == nullptr || !IsWindowVisible(main_window)) return false;
        Panels panels;
        return FindPanels(main_window, &panels) && IsWindowVisible(panels.page) &&
               IsWindowVisible(panels.header);
      },
      timeout_ms);
  if (!shown) return nullptr;
  // Messages sent from another thread are handled only once the player
  // waits for messages, that is, after its start-up.
  DWORD spent = GetTickCount() - start;
  return Sync(main_window, spent < timeout_ms ? timeout_ms - spent : 1) ? main_window : nullptr;
}

bool Player::Running() const {
  // A wait of zero time: the handle is signalled only once the process has ended.
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool Player::WaitForExit(DWORD timeout_ms, DWORD* exit_code) {
  // False when no process was started, when it is still running at the timeout, or when its exit
  // code cannot be read.
  if (process_ == nullptr || WaitForSingleObject(process_, timeout_ms) != WAIT_OBJECT_0) {
    return false;
  }
  return GetExitCodeProcess(process_, exit_code) != 0;
}

bool Player::Close(DWORD* exit_code, DWORD timeout_ms) {
  HWND main_window = FindMainWindow();
  // Posts WM_CLOSE as the window's close button would; false when no main window is found.
  if (main_window == nullptr || !PostMessageA(main_window, WM_CLOSE, 0, 0)) return false;
  return WaitForExit(timeout_ms, exit_code);
}

void Player::Kill() {
  if (!Running()) return;
  // The exit code 255 tells a killed player from one that ended by itself; the wait lets the
  // process end before files are touched.
  TerminateProcess(process_, 255);
  WaitForSingleObject(process_, kStepTimeoutMs);
}

std::optional<std::string> Player::ReadWorkingFile(const std::string& name) const {
  if (folder_.empty()) return std::nullopt;
  // Sharing read and write lets the file be read while the player has it open; a missing file, a
  // folder of that name or a failed read gives nullopt.
  HANDLE file = CreateFileA((folder_ + name).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  bool ok = true;
  // At the end of the file, ReadFile succeeds with 0 bytes, which ends the loop.
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr) != 0) && read > 0) {
    bytes.append(chunk, read);
  }
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

bool Player::WriteWorkingFile(const std::string& name, const std::string& bytes) const {
  if (folder_.empty()) return false;
  HANDLE file = CreateFileA((folder_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // CREATE_ALWAYS replaces any old file; empty bytes give an empty file without a WriteFile call.
  bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                        &written, nullptr) &&
                              written == bytes.size());
  return CloseHandle(file) && ok;
}

bool Player::MakeWorkingSubfolder(const std::string& name) const {
  // Fails when something of that name already exists.
  return !folder_.empty() && CreateDirectoryA((folder_ + name).c_str(), nullptr);
}

bool Player::RemoveWorkingSubfolder(const std::string& name) const {
  // Removes only an empty folder.
  return !folder_.empty() && RemoveDirectoryA((folder_ + name).c_str());
}

std::string Player::AnswersFileName() const {
  // Replaces the last extension, so "velbo-q-play_save.exe" gives "velbo-q-play_save.txt"; a name
  // with no dot keeps its whole text before ".txt".
  return exe_name_.substr(0, exe_name_.find_last_of('.')) + ".txt";
}

std::vector<std::string> Player::ModuleNames() const {
  std::vector<std::string> names;
  if (process_ == nullptr) return names;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid_);
  if (snapshot == INVALID_HANDLE_VALUE) return names;
  MODULEENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
    std::string name = entry.szModule;
    // Names are lowercased so that tests can compare them without regard to case.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    names.push_back(name);
  }
  CloseHandle(snapshot);
  return names;
}

bool Player::WorkingFileExists(const std::string& name) const {
  // True for a folder of that name as well as for a file.
  return !folder_.empty() && GetFileAttributesA((folder_ + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace e2e

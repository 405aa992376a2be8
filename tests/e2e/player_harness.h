#ifndef VELBO_TESTS_E2E_PLAYER_HARNESS_H
#define VELBO_TESTS_E2E_PLAYER_HARNESS_H

// Drives a real player from the outside: starts it in a fresh working
// folder, finds its windows, reads what they show and ends it. Every wait is
// bounded, every message sent across the process boundary has a time-out,
// and a player still running when its Player object goes away is killed, so
// a failing test cannot hang the ones after it.

#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

// A player needs a fraction of a second to show its first window under Wine;
// these leave ample room and are only ever reached when something is wrong.
constexpr DWORD kStartTimeoutMs = 10000;
constexpr DWORD kStepTimeoutMs = 3000;

constexpr char kMainWindowClass[] = "Velbo";
constexpr char kDialogClass[] = "#32770";
constexpr char kMessageCaption[] = "Velbo";
constexpr int kMessageTextId = 0xFFFF;  // the static holding a message box's text

// A rectangle as position and size.
struct Box {
  int x, y, width, height;
  bool operator==(const Box& other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
  bool operator!=(const Box& other) const { return !(*this == other); }
};
void PrintTo(const Box& box, std::ostream* out);
Box BoxOf(const RECT& rect);

// Polls `done` until it returns true or `timeout_ms` has passed; returns its
// last answer.
bool WaitUntil(const std::function<bool()>& done, DWORD timeout_ms);

// The text of any window, also another process's control, as Windows-1252
// bytes. It is read as Unicode with WM_GETTEXT and converted here, so what is
// compared is what the window holds, whatever this program's code page.
std::string WindowText(HWND window);
std::string ClassName(HWND window);

// Outer rectangle in screen coordinates; a child's rectangle in its
// parent's client coordinates; the client size as a box at 0, 0.
Box ScreenBox(HWND window);
Box ChildBox(HWND child);
Box ClientBox(HWND window);

// The screen's pixels in `area` (screen coordinates), row by row from the
// top, each as 0x00RRGGBB. Empty when the screen cannot be read.
std::vector<DWORD> CaptureScreen(const Box& area);

// Returns once the window's thread has handled everything sent or posted to
// it before; false when it did not answer in time.
bool Sync(HWND window, DWORD timeout_ms = kStepTimeoutMs);

// Sets the text of any window, also another process's control, from
// Windows-1252 bytes (sent as Unicode, so that what arrives does not depend
// on this program's code page).
bool SetText(HWND window, const std::string& text);

// Posts a key press to a window: WM_KEYDOWN then WM_KEYUP, with the repeat
// count and scan code a real key carries. The messages go through the
// target's message loop like typed keys.
bool PostKey(HWND window, UINT key);
// The two halves of a key press, for keys whose key-down moves the focus:
// a real key's key-up then goes to the window that has the focus.
bool PostKeyDown(HWND window, UINT key);
bool PostKeyUp(HWND window, UINT key);

// Waits until the thread of `edit` (an edit control) has handled everything
// posted to it before: a message sent by another thread overtakes the posted
// ones, so this posts a change of the edit's modified flag, used only as a
// marker, and waits for it to show.
bool Settle(HWND edit, DWORD timeout_ms = kStepTimeoutMs);

// Types `text` into an edit control (it replaces what the edit held), presses
// `key` there and waits until the key has been handled.
bool TypeAndPress(HWND edit, const std::string& text, UINT key);

// Gives the keyboard focus to a control of another process, as a click
// would: the focus moves within that process, which sends the control that
// loses it WM_KILLFOCUS. Returns once the move has been handled.
bool MoveFocus(HWND control);
// The control that has the keyboard focus in `window`'s thread.
HWND FocusOf(HWND window);

// Saves the screen's pixels in `area` as a 24-bit BMP file.
bool SaveScreenshot(const Box& area, const std::string& path);
// With VELBO_E2E_SHOTS set to a folder (a Windows path), saves the screen's
// pixels in `area` there as NAME.bmp, for a person to look at; does nothing
// otherwise. False when it should have saved and could not.
bool KeepScreenshot(const Box& area, const std::string& name);

// The colour on screen (0x00RRGGBB) at (x, y) of `window`'s client area,
// also another process's window; 0xFFFFFFFF when it cannot be read.
DWORD ScreenColourAt(HWND window, int x, int y);

// Children of `parent` of a class, in z-order.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* class_name);

// The two dialogs of the main window. The question page is the one created
// with scroll bars; when neither or both show them, the lower one.
struct Panels {
  HWND header = nullptr;
  HWND page = nullptr;
};
bool FindPanels(HWND main_window, Panels* panels);

// Message boxes: the text of one, and its OK button pressed by a posted
// command (a sent click would wait for whatever modal box the press opens).
std::string MessageBoxText(HWND box);
bool PressOk(HWND box);

// One player process, started from the folder of this driver, or from
// `exe_folder` when one is given: a full path with a trailing backslash, in
// any characters (a player made by a test in a folder of its own).
class Player {
 public:
  explicit Player(std::string exe_name, std::wstring exe_folder = std::wstring());
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Starts the player in its working folder, which is made fresh at the first
  // start (or by PrepareFolder before it); a later start, once the player has
  // ended, runs it again in the same folder. On failure error() says why.
  bool Start();
  // Words added to the command line of the next start, after the program's
  // own name (e.g. a file for the program to open).
  void SetArguments(std::wstring arguments) { arguments_ = std::move(arguments); }
  // Makes the working folder before the first start, so that files can be
  // put in it.
  bool PrepareFolder();
  const std::string& error() const { return error_; }

  const std::string& exe_name() const { return exe_name_; }
  DWORD pid() const { return pid_; }
  HANDLE process() const { return process_; }
  const std::string& working_folder() const { return folder_; }

  // Top-level windows of this process: the main window (class "Velbo"), and
  // message boxes (class "#32770") with a caption.
  HWND FindMainWindow() const;
  std::vector<HWND> MessageBoxes(const char* caption = kMessageCaption) const;

  // What the player shows first, or next after a message box was closed:
  // the first of a message box with `caption` and a visible main window.
  struct Shown {
    HWND box = nullptr;
    HWND main_window = nullptr;
  };
  Shown WaitForBoxOrMainWindow(const char* caption = kMessageCaption,
                               DWORD timeout_ms = kStartTimeoutMs);

  // Waits for the main window and its question page to be shown and for the
  // start-up to be over (the player is in its message loop).
  HWND WaitUntilReady(DWORD timeout_ms = kStartTimeoutMs);

  bool Running() const;
  bool WaitForExit(DWORD timeout_ms, DWORD* exit_code);
  // Posts WM_CLOSE to the main window and waits for the process to end.
  bool Close(DWORD* exit_code, DWORD timeout_ms = kStepTimeoutMs);
  // Ends the process if it still runs.
  void Kill();

  // A file of the working folder, or nothing when it cannot be read.
  std::optional<std::string> ReadWorkingFile(const std::string& name) const;
  // Writes a file of the working folder, replacing what it held.
  bool WriteWorkingFile(const std::string& name, const std::string& bytes) const;
  // Makes a folder, or removes an empty one, inside the working folder.
  bool MakeWorkingSubfolder(const std::string& name) const;
  bool RemoveWorkingSubfolder(const std::string& name) const;

  // The answers file of this player: its executable's name with "txt" for
  // the extension.
  std::string AnswersFileName() const;

  // Names of the modules loaded in the player's process, in lower case (for
  // example "atl.dll"); empty when they cannot be listed.
  std::vector<std::string> ModuleNames() const;
  // Whether a file or folder of that name is in the working folder.
  bool WorkingFileExists(const std::string& name) const;

 private:
  std::string exe_name_;
  std::wstring exe_folder_;
  std::wstring arguments_;
  std::string folder_;
  std::string error_;
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// Top-level windows of process `pid` of a class, with `caption` (Windows-1252)
// unless it is null, in z-order.
std::vector<HWND> TopLevelWindowsOf(DWORD pid, const char* class_name, const char* caption);

// The folder this driver runs from, with a trailing backslash.
std::string DriverFolder();

}  // namespace e2e

#endif

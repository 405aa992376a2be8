#ifndef VELBO_TESTS_E2E_ATELIER_HARNESS_H
#define VELBO_TESTS_E2E_ATELIER_HARNESS_H

// Drives a real velbo-atelier.exe from the outside, as player_harness.h does
// the players: its form's controls by id, its menu commands, the common
// dialogs and message boxes it opens. Every wait is bounded.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "player_harness.h"

namespace e2e {

constexpr char kAtelierClass[] = "VelboAtelier";
constexpr char kAtelierCaption[] = "Velbo Atelier";

class Atelier {
 public:
  Atelier();

  // Starts the Atelier in a fresh working folder, with `arguments` on its
  // command line, and waits until its form is up; error() says why not.
  bool Start(const std::wstring& arguments = std::wstring());
  const std::string& error() const { return error_; }
  Player& process() { return process_; }

  HWND main() const { return main_; }
  // The form (the quiz and its questions, in the scrolling view) and the
  // checks' panel below it; a control of either by its id.
  HWND form() const { return form_; }
  HWND checks() const { return checks_; }
  HWND Control(int id) const {
    HWND control = GetDlgItem(form_, id);
    return control != nullptr ? control : GetDlgItem(checks_, id);
  }

  // Waits until the Atelier has handled everything sent or posted before.
  bool Settle();

  // Types `text` (Windows-1252) into an edit of the form, as a user does:
  // the edit's change notification goes to the form.
  bool Type(int id, const std::string& text);
  std::string Text(int id) const { return WindowText(Control(id)); }
  // Types `text` into an edit of the form key by key, as a keyboard does:
  // each character a key press in the box (a line break is the Enter key),
  // at the caret, through the Atelier's message loop.
  bool TypeKeys(int id, const std::wstring& text);
  // Pastes `text` into an edit of the form through the clipboard.
  bool Paste(int id, const std::wstring& text);
  // The caret of an edit of the form, in characters.
  int Caret(int id) const;
  // Chooses the item `index` of a drop-down list of the form.
  bool Choose(int id, int index);
  // Clicks a button of the form; a menu command of the main window.
  bool Click(int id);
  bool Command(int id);

  // A report-mode list view of the form: its rows and the text of a cell
  // (Windows-1252); selecting a row as a click does.
  int Rows(int id) const;
  std::string Cell(int id, int row, int column) const;
  bool SelectRow(int id, int row);
  // The selected row of a list view of the form, -1 when none is.
  int SelectedRow(int id) const;

  // The first visible top-level dialog of the Atelier with this caption
  // (Windows-1252): a common dialog, a message box; null after the wait.
  HWND WaitForDialog(const char* caption, DWORD timeout_ms = kStartTimeoutMs);
  // The name box of a file dialog, as it stands (Windows-1252).
  std::string DialogName(HWND dialog) const;
  // Fills the name box of a file or folder dialog and presses OK.
  bool AcceptDialog(HWND dialog, const std::wstring& name);
  // Presses a button of a message box (IDOK, IDYES, IDNO, IDCANCEL).
  bool Answer(HWND box, int button);

  std::string Caption() const { return WindowText(main_); }

  // Closes the Atelier's window, as its close box does, and waits for the
  // process to end: true when it ended (it asks first about changes not
  // saved).
  bool Close();

 private:
  Player process_;
  HWND main_ = nullptr;
  HWND form_ = nullptr;
  HWND checks_ = nullptr;
  std::string error_;
};

// A path of this machine's file system as Windows writes it, in UTF-16.
std::wstring WidePath(const std::string& ansi_path);

// A whole file, or nothing when it cannot be read (name in UTF-16).
std::optional<std::string> ReadWholeFile(const std::wstring& path);

// Removes a folder and everything in it, whatever the characters of the
// names (the working folders' own clean-up reads names in the code page).
void RemoveTree(const std::wstring& folder);

}  // namespace e2e

#endif

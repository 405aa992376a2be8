/*
 * Drives the Atelier from outside. Start launches velbo-atelier.exe through a Player and finds the
 * main window, the checks panel and the form; control lookups go through form_ and checks_, which
 * only Start sets. Controls are worked with messages. Sent ones go through SendWithin, so a hung
 * Atelier costs at most kStepTimeoutMs. Posted ones are used where a modal box may open. List view
 * messages that carry a pointer get memory inside the Atelier process, and most actions end with
 * Settle so that a following read sees their effect.
 */
#include "atelier_harness.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "atelier/atelier_ids.h"

namespace e2e {

namespace {


// Memory in another process, for the list view messages that carry a
// pointer: written before the message, read back after.
class RemoteMemory {
 public:
  // On failure address_ stays null, and every Write and Read then returns false.
  RemoteMemory(HANDLE process, std::size_t size) : process_(process) {
    address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteMemory() {
    // MEM_RELEASE frees the whole region and requires a size of 0.
    if (address_ != nullptr) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  // Not copyable: a copy would release the same remote region twice.
  RemoteMemory(const RemoteMemory&) = delete;
  RemoteMemory& operator=(const RemoteMemory&) = delete;

  void* address() const { return address_; }
  // True only when all `size` bytes were written; callers keep offset + size within the size given
  // to the constructor.
  bool Write(std::size_t offset, const void* data, std::size_t size) const {
    SIZE_T done = 0;
    return address_ != nullptr &&
           WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) && done == size;
  }
  bool Read(std::size_t offset, void* data, std::size_t size) const {
    SIZE_T done = 0;
    return address_ != nullptr &&
           ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &done) && done == size;
  }

 private:
  HANDLE process_;
  void* address_ = nullptr;
};

// A timeout or failure returns -1, which callers compare against the result they expect: a count,
// an index or TRUE.
LRESULT SendWithin(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wparam, lparam, SMTO_NORMAL, kStepTimeoutMs, &result)) return -1;
  return static_cast<LRESULT>(result);
}

// EnumChildWindows callback: appends each window to the vector passed as data, and returns TRUE to
// keep the enumeration going.
BOOL CALLBACK CollectChild(HWND child, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
  return TRUE;
}

// Two passes: the first measures, the second writes. Characters outside 1252 become the code
// page's default character.
std::string Narrow1252(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size, nullptr, nullptr);
  return text;
}

// The first window below `parent`, at any depth, with control id `id`.
HWND FindDescendant(HWND parent, int id) {
  std::vector<HWND> children;
  // EnumChildWindows also walks grandchildren, so Start finds the title edit inside the form from
  // main_.
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) {
    if (GetDlgCtrlID(child) == id) return child;
  }
  return nullptr;
}

}  // namespace

Atelier::Atelier() : process_("velbo-atelier.exe") {}

bool Atelier::Start(const std::wstring& arguments) {
  process_.SetArguments(arguments);
  if (!process_.Start()) {
    error_ = process_.error();
    return false;
  }
  // Each poll looks up all four windows again, so they may appear in any order; the members keep
  // the last poll's values.
  const bool up = WaitUntil(
      [&] {
        std::vector<HWND> windows = TopLevelWindowsOf(process_.pid(), kAtelierClass, nullptr);
        main_ = windows.empty() ? nullptr : windows.front();
        // The checks panel is the first dialog-class child of the main window.
        checks_ = main_ != nullptr ? FindWindowExA(main_, nullptr, kDialogClass, nullptr) : nullptr;
        HWND title = main_ != nullptr ? FindDescendant(main_, IDC_TITLE) : nullptr;
        // The form is taken to be the title edit's parent, at whatever depth that sits.
        form_ = title != nullptr ? GetParent(title) : nullptr;
        return form_ != nullptr && checks_ != nullptr && IsWindowVisible(main_) && IsWindowVisible(form_);
      },
      kStartTimeoutMs);
  // Once the windows are visible, Sync must still succeed within kStartTimeoutMs; either failure
  // sets error_.
  if (!up || !Sync(main_, kStartTimeoutMs)) {
    error_ = "the Atelier's window did not come up";
    return false;
  }
  return true;
}

// A sent message overtakes the posted ones: the marker is posted, to an edit
// of the form that nothing else uses, and waited for.
bool Atelier::Settle() { return Sync(main_) && e2e::Settle(Control(IDC_TRY_TYPED)); }

// Settling first puts SetText after earlier posted input; settling after means the change
// notification has been handled when Type returns.
bool Atelier::Type(int id, const std::string& text) { return Settle() && SetText(Control(id), text) && Settle(); }

bool Atelier::TypeKeys(int id, const std::wstring& text) {
  if (!Settle()) return false;
  HWND edit = Control(id);
  // The characters the keys make, as the message loop hands them on; Enter
  // makes '\r'. (A posted key-down would make its character only once
  // handled, after the characters posted behind it.)
  for (wchar_t c : text) {
    // Only '\r' makes Enter, so L"a\r\nb" posts 'a', '\r', 'b', and a bare '\n' posts nothing.
    if (c == L'\n') continue;
    // The lparam of 1 is a repeat count of one.
    if (!PostMessageW(edit, WM_CHAR, c, 1)) return false;
  }
  return Settle();
}

bool Atelier::Paste(int id, const std::wstring& text) {
  if (!Settle() || !OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  // The terminating null is copied as well: size + 1 wide characters.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  bool placed = false;
  if (memory != nullptr) {
    void* at = GlobalLock(memory);
    std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(at));
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the system owns the memory; only on failure is it freed here.
    placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!placed) GlobalFree(memory);
  }
  CloseClipboard();
  // The paste is posted after CloseClipboard, so the edit can open the clipboard itself.
  return placed && PostMessageW(Control(id), WM_PASTE, 0, 0) && Settle();
}

int Atelier::Caret(int id) const {
  // EM_GETSEL puts the selection's end in the high word, which is the caret when nothing is
  // selected. A timeout's -1 reads as 0xFFFF.
  return static_cast<int>(HIWORD(static_cast<DWORD>(SendWithin(Control(id), EM_GETSEL, 0, 0))));
}

bool Atelier::Choose(int id, int index) {
  HWND list = Control(id);
  // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a user's choice makes is sent to the
  // form by hand. CB_SETCURSEL returns the index, or CB_ERR when it is out of range.
  return Settle() && SendWithin(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0) == index &&
         SendWithin(form_, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list)) == 0 &&
         Settle();
}

bool Atelier::Click(int id) {
  // Posted: a click may open a modal box, which a sent message would wait for.
  return PostMessageW(form_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
}

// A menu command has 0 in the high word of wparam and no control handle.
bool Atelier::Command(int id) { return PostMessageW(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0) != 0; }

bool Atelier::Close() {
  DWORD exit_code = 0;
  // If the Atelier asks about unsaved changes, nothing answers here, and the wait returns false
  // after kStepTimeoutMs.
  return PostMessageW(main_, WM_CLOSE, 0, 0) && process_.WaitForExit(kStepTimeoutMs, &exit_code);
}

// A timeout gives -1, which the tests' "> 0" waits treat as no rows.
int Atelier::Rows(int id) const { return static_cast<int>(SendWithin(Control(id), LVM_GETITEMCOUNT, 0, 0)); }

std::string Atelier::Cell(int id, int row, int column) const {
  // The text buffer sits in the same remote block, just after the LVITEMW.
  constexpr std::size_t kChars = 1024;
  RemoteMemory memory(process_.process(), sizeof(LVITEMW) + kChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.cchTextMax = static_cast<int>(kChars);
  // pszText must be an address in the Atelier's process, since the list view writes through it
  // there.
  item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(memory.address()) + sizeof(LVITEMW));
  if (!memory.Write(0, &item, sizeof item)) return std::string();
  const LRESULT length = SendWithin(Control(id), LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                    reinterpret_cast<LPARAM>(memory.address()));
  // LVM_GETITEMTEXTW returns the length without the terminator, so exactly that many characters
  // are read back; an empty cell or a timeout gives an empty string.
  if (length <= 0) return std::string();
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  if (!memory.Read(sizeof(LVITEMW), &text[0], text.size() * sizeof(wchar_t))) return std::string();
  return Narrow1252(text);
}

bool Atelier::SelectRow(int id, int row) {
  // The list view reads the item from the Atelier's memory too; only stateMask and state are set,
  // and the rest stays zero.
  RemoteMemory memory(process_.process(), sizeof(LVITEMW));
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  return memory.Write(0, &item, sizeof item) &&
         SendWithin(Control(id), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(memory.address())) == TRUE &&
         Settle();
}

int Atelier::SelectedRow(int id) const {
  // Starting at -1 searches from the first row; -1 comes back when no row is selected.
  return static_cast<int>(SendWithin(Control(id), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

HWND Atelier::WaitForDialog(const char* caption, DWORD timeout_ms) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        // Each visible match overwrites found, so the one TopLevelWindowsOf lists last is kept.
        for (HWND dialog : TopLevelWindowsOf(process_.pid(), kDialogClass, caption)) {
          if (IsWindowVisible(dialog)) found = dialog;
        }
        return found != nullptr;
      },
      timeout_ms);
  // A dialog found in time is returned only once Sync on it succeeds.
  return found != nullptr && Sync(found) ? found : nullptr;
}

// The name box of a file dialog: the edit of the file name combo box
// (cmb13), the old file name edit (edt1), else the one visible edit (the
// folder picker's); null when there is none.
static HWND NameBox(HWND dialog) {
  std::vector<HWND> children;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&children));
  HWND edit = nullptr;
  for (HWND child : children) {
    if (ClassName(child) != "Edit" || !IsWindowVisible(child)) continue;
    HWND parent = GetParent(child);
    const int id = GetDlgCtrlID(child);
    // Edits placed straight on the dialog get parent id 0 and never match the combo box test.
    const int parent_id = parent != dialog ? GetDlgCtrlID(parent) : 0;
    // A match on either id wins and ends the loop; until one turns up, the first visible edit is
    // held.
    if (parent_id == 0x47C || id == 0x480 || edit == nullptr) edit = child;
    if (parent_id == 0x47C || id == 0x480) break;
  }
  return edit;
}

std::string Atelier::DialogName(HWND dialog) const { return WindowText(NameBox(dialog)); }

bool Atelier::AcceptDialog(HWND dialog, const std::wstring& name) {
  HWND edit = NameBox(dialog);
  if (edit == nullptr) return false;
  DWORD_PTR result = 0;
  // The name is sent, within kStepTimeoutMs, so it is in the box before the posted OK is handled.
  if (!SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()), SMTO_NORMAL,
                           kStepTimeoutMs, &result)) {
    return false;
  }
  return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK))) != 0;
}

bool Atelier::Answer(HWND box, int button) {
  // Posts the click the button itself would send, with its handle as lparam.
  return PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                      reinterpret_cast<LPARAM>(GetDlgItem(box, button))) != 0;
}

std::wstring WidePath(const std::string& ansi_path) {
  if (ansi_path.empty()) return std::wstring();
  // The first call measures; a failed measure gives an empty string.
  const int length = MultiByteToWideChar(CP_ACP, 0, ansi_path.data(), static_cast<int>(ansi_path.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, ansi_path.data(), static_cast<int>(ansi_path.size()), &wide[0], length);
  return wide;
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  // Sharing read and write lets a file that another process holds open for writing still be read.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(file, chunk, sizeof chunk, &read, nullptr) != 0) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      // Skipping "." and ".." keeps the recursion inside the folder.
      if (name == L"." || name == L"..") continue;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The subfolder is emptied and removed before the loop goes on.
        RemoveTree(folder + L"\\" + name);
      } else {
        DeleteFileW((folder + L"\\" + name).c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  // Failures go unreported; RemoveDirectoryW succeeds only once the folder is empty.
  RemoveDirectoryW(folder.c_str());
}

}  // namespace e2e

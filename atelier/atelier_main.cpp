// velbo-atelier.exe: the process entry and the message loop. The window
// (atelier_window.h) is made, a file named on the command line is opened.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include "atelier/atelier_commands.h"
#include "atelier/atelier_state.h"
#include "atelier/atelier_window.h"

namespace {

// The file named on the command line (a double-click on a quiz, a file
// dropped on the program), or "".
std::wstring FileToOpen() {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring file = args != nullptr && count > 1 ? args[1] : L"";
  if (args != nullptr) LocalFree(args);
  return file;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  OleInitialize(nullptr);  // the folder picker's edit box and the OLE picture loader
  if (!RegisterAtelierClasses(instance)) return 1;
  HWND main = CreateAtelierWindow(instance, show);
  if (main == nullptr) return 1;
  const std::wstring file = FileToOpen();
  if (!file.empty()) OpenPath(file);

  // One dialog manager for the form and the checks: Tab goes through both,
  // as the window holds them.
  MSG message;
  HWND focus = nullptr;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!TranslateAcceleratorW(main, g_atelier.accelerators, &message) && !IsDialogMessageW(main, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (GetFocus() != focus) {
      focus = GetFocus();
      ScrollIntoView(focus);
    }
  }
  OleUninitialize();
  return 0;
}

// velbo-atelier.exe: the process entry, the main window and the message
// loop. The window holds the form (atelier_form.h) and the menu, whose
// commands it routes; a file named on the command line is opened.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

#include "atelier/atelier_commands.h"
#include "atelier/atelier_form.h"
#include "atelier/atelier_ids.h"
#include "atelier/atelier_state.h"
#include "atelier/win_text.h"

AtelierState g_atelier;

namespace {

// The main window's size for the form's: its outer size with the frame,
// the caption and the menu.
void FitToForm(HWND main) {
  RECT form{};
  GetWindowRect(g_atelier.form, &form);
  RECT outer{0, 0, form.right - form.left, form.bottom - form.top};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), TRUE,
                     static_cast<DWORD>(GetWindowLongPtrW(main, GWL_EXSTYLE)));
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(main, nullptr, x > 0 ? x : 0, y > 0 ? y : 0, width, height, SWP_NOZORDER);
}

LRESULT OnCreate(HWND main) {
  g_atelier.main = main;
  g_atelier.doc = NewQuizDocument();
  if (CreateAtelierForm(main) == nullptr) return -1;
  FitToForm(main);
  ShowWindow(g_atelier.form, SW_SHOW);
  return 0;
}

void OnCommand(int id) {
  switch (id) {
    case IDM_NEW: CommandNew(); break;
    case IDM_OPEN: CommandOpen(); break;
    case IDM_SAVE: CommandSave(); break;
    case IDM_SAVE_AS: CommandSaveAs(); break;
    case IDM_TRY: CommandTry(); break;
    case IDM_MAKE_PLAYER: CommandMakePlayer(); break;
    case IDM_QUIT: PostMessageW(g_atelier.main, WM_CLOSE, 0, 0); break;
    case IDC_ADD:
    case IDC_DUPLICATE:
    case IDC_DELETE:
    case IDM_MOVE_UP:
    case IDM_MOVE_DOWN:
      CommandQuestionList(id);
      break;
    default:
      break;
  }
}

void OnClose(HWND main) {
  if (ConfirmDiscardChanges()) DestroyWindow(main);
}

void OnDestroy() {
  RemoveTrialFolders();
  PostQuitMessage(0);
}

LRESULT CALLBACK MainProc(HWND main, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(main);
    case WM_COMMAND:
      OnCommand(LOWORD(wparam));
      return 0;
    case WM_SETFOCUS:
      if (g_atelier.form != nullptr) SetFocus(g_atelier.form);
      return 0;
    case WM_CLOSE:
      OnClose(main);
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return DefWindowProcW(main, message, wparam, lparam);
  }
}

bool RegisterMainClass(HINSTANCE instance) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = MainProc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ATELIER));
  window_class.hIconSm = window_class.hIcon;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszMenuName = MAKEINTRESOURCEW(IDM_ATELIER);
  window_class.lpszClassName = kAtelierClass;
  return RegisterClassExW(&window_class) != 0;
}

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
  if (!RegisterMainClass(instance)) return 1;
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  HWND main = CreateWindowExW(0, kAtelierClass, Cp1252(kAtelierCaption).c_str(), style, CW_USEDEFAULT,
                              CW_USEDEFAULT, 800, 600, nullptr, nullptr, instance, nullptr);
  if (main == nullptr) return 1;
  g_atelier.accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_ATELIER));
  ShowWindow(main, show);
  UpdateWindow(main);
  const std::wstring file = FileToOpen();
  if (!file.empty()) OpenPath(file);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (TranslateAcceleratorW(main, g_atelier.accelerators, &message)) continue;
    if (IsDialogMessageW(g_atelier.form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  OleUninitialize();
  return 0;
}

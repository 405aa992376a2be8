// The Atelier's main window: it holds the menu, the view (which shows the
// form and scrolls it when the window is too small for it) and, below the
// view, the checks, always in view; it opens inside the work area, and
// grows and shrinks as the user likes.
#include <algorithm>

#include "atelier/atelier_window.h"

#include "atelier/atelier_commands.h"
#include "atelier/atelier_form.h"
#include "atelier/atelier_ids.h"
#include "atelier/atelier_state.h"
#include "atelier/form_layout.h"
#include "atelier/win_text.h"

AtelierState g_atelier;

namespace {

constexpr wchar_t kViewClass[] = L"VelboAtelierView";
// A click on a scroll bar's arrow moves this far.
constexpr int kScrollLine = 24;
// The smallest client area the window takes: the checks, and a part of the
// form to scroll.
constexpr int kMinimumFormHeight = 120;
constexpr int kMinimumClientWidth = 420;

// --- The view: the form, scrolled when it does not fit ------------------

int ScrollPos(HWND view, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(view, bar, &info);
  return info.nPos;
}

// The form grown into the view, or placed at the bars' positions where the
// view is smaller than it.
void PlaceForm(HWND view) {
  RECT client{};
  FormFit fit;
  Size shown;
  // Showing or hiding one bar changes the room the other measures: twice.
  for (int pass = 0; pass < 2; ++pass) {
    GetClientRect(view, &client);
    fit = FitForm(Size{client.right, client.bottom}, g_atelier.form_template);
    shown = Size{g_atelier.form_template.width + fit.grown.width, g_atelier.form_template.height + fit.grown.height};
    for (int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE;
      info.nMin = 0;
      info.nMax = (bar == SB_HORZ ? shown.width : shown.height) - 1;
      info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
      SetScrollInfo(view, bar, &info, TRUE);
    }
  }
  SetWindowPos(g_atelier.form, nullptr, -ScrollPos(view, SB_HORZ), -ScrollPos(view, SB_VERT), shown.width,
               shown.height, SWP_NOZORDER | SWP_NOACTIVATE);
  LayOutDialog(g_atelier.form, fit.grown);
}

void OnViewScroll(HWND view, int bar, int code) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(view, bar, &info);
  int pos = info.nPos;
  switch (code) {
    case SB_LINEUP: pos -= kScrollLine; break;
    case SB_LINEDOWN: pos += kScrollLine; break;
    case SB_PAGEUP: pos -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
  }
  SetScrollPos(view, bar, pos, TRUE);
  SetWindowPos(g_atelier.form, nullptr, -ScrollPos(view, SB_HORZ), -ScrollPos(view, SB_VERT), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK ViewProc(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      if (g_atelier.form != nullptr) PlaceForm(view);
      return 0;
    case WM_VSCROLL:
      OnViewScroll(view, SB_VERT, LOWORD(wparam));
      return 0;
    case WM_HSCROLL:
      OnViewScroll(view, SB_HORZ, LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL:
      OnViewScroll(view, SB_VERT, GET_WHEEL_DELTA_WPARAM(wparam) > 0 ? SB_LINEUP : SB_LINEDOWN);
      return 0;
    default:
      return DefWindowProcW(view, message, wparam, lparam);
  }
}

}  // namespace

void ScrollIntoView(HWND control) {
  if (control == nullptr || GetParent(control) != g_atelier.form) return;
  RECT box, view;
  GetWindowRect(control, &box);
  MapWindowPoints(HWND_DESKTOP, g_atelier.view, reinterpret_cast<POINT*>(&box), 2);
  GetClientRect(g_atelier.view, &view);
  const int bars[2] = {SB_VERT, SB_HORZ};
  const int before[2] = {box.top, box.left}, after[2] = {box.bottom, box.right}, size[2] = {view.bottom, view.right};
  for (int i = 0; i < 2; ++i) {
    int move = 0;
    if (after[i] > size[i]) move = after[i] - size[i];
    if (before[i] - move < 0) move = before[i];
    if (move == 0) continue;
    SetScrollPos(g_atelier.view, bars[i], ScrollPos(g_atelier.view, bars[i]) + move, TRUE);
  }
  SetWindowPos(g_atelier.form, nullptr, -ScrollPos(g_atelier.view, SB_HORZ), -ScrollPos(g_atelier.view, SB_VERT),
               0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// --- The main window ---------------------------------------------------

// The outer size of a window of `style` whose client area is `client`.
Size OuterSize(HWND main, Size client) {
  RECT outer{0, 0, client.width, client.height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE)), TRUE,
                     static_cast<DWORD>(GetWindowLongPtrW(main, GWL_EXSTYLE)));
  return Size{outer.right - outer.left, outer.bottom - outer.top};
}

// The window at its natural size, the form's and the checks' templates one
// above the other, cut to the work area of its screen and centred there.
void FitToWorkArea(HWND main) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& w = monitor.rcWork;
  const Box work{w.left, w.top, w.right - w.left, w.bottom - w.top};
  Size wanted = OuterSize(main, Size{g_atelier.form_template.width,
                                     g_atelier.form_template.height + g_atelier.checks_template.height});
  // Cut to the work area's height, the form scrolls: room for its bar.
  if (wanted.height > work.height) wanted.width += GetSystemMetrics(SM_CXVSCROLL);
  const Box placed = PlaceInWorkArea(work, wanted);
  SetWindowPos(main, nullptr, placed.x, placed.y, placed.width, placed.height, SWP_NOZORDER);
}

void OnSize(HWND, int width, int height) {
  if (g_atelier.view == nullptr || g_atelier.checks == nullptr) return;
  const ClientShare share =
      ShareClient(Size{width, height}, g_atelier.form_template, g_atelier.checks_template);
  SetWindowPos(g_atelier.view, nullptr, share.view.x, share.view.y, share.view.width, share.view.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(g_atelier.checks, nullptr, share.checks.x, share.checks.y, share.checks.width, share.checks.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The checks follow the window's width both ways: narrower than their
  // template, their list and message line narrow too.
  LayOutDialog(g_atelier.checks, Size{share.checks.width - g_atelier.checks_template.width,
                                      std::max(0, share.checks.height - g_atelier.checks_template.height)});
}

void OnGetMinMaxInfo(HWND main, MINMAXINFO* info) {
  if (g_atelier.checks == nullptr) return;
  const Size least = OuterSize(main, Size{kMinimumClientWidth, g_atelier.checks_template.height + kMinimumFormHeight});
  info->ptMinTrackSize.x = least.width;
  info->ptMinTrackSize.y = least.height;
}

LRESULT OnCreate(HWND main) {
  g_atelier.main = main;
  g_atelier.doc = NewQuizDocument();
  g_atelier.view = CreateWindowExW(WS_EX_CONTROLPARENT, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN |
                                   WS_VSCROLL | WS_HSCROLL, 0, 0, 100, 100, main, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
  if (g_atelier.view == nullptr || !CreateAtelierForm(g_atelier.view, main)) return -1;
  ShowWindow(g_atelier.form, SW_SHOW);
  ShowWindow(g_atelier.checks, SW_SHOW);
  FitToWorkArea(main);
  RECT client;
  GetClientRect(main, &client);
  OnSize(main, client.right, client.bottom);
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
    case IDM_MAKE_PAGE: CommandMakePage(); break;
    case IDM_QUIT: PostMessageW(g_atelier.main, WM_CLOSE, 0, 0); break;
    case IDM_UNDO: CommandUndoRedo(true); break;
    case IDM_REDO: CommandUndoRedo(false); break;
    // Enter, through the dialogs' keys: in the checks it goes to the check.
    case IDOK:
      if (FocusInChecks()) CommandGoToCheck();
      break;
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
    case WM_SIZE:
      OnSize(main, LOWORD(lparam), HIWORD(lparam));
      return 0;
    case WM_GETMINMAXINFO:
      OnGetMinMaxInfo(main, reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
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

}  // namespace

bool RegisterAtelierClasses(HINSTANCE instance) {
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
  if (RegisterClassExW(&window_class) == 0) return false;
  WNDCLASSEXW view_class{};
  view_class.cbSize = sizeof view_class;
  view_class.lpfnWndProc = ViewProc;
  view_class.hInstance = instance;
  view_class.hCursor = window_class.hCursor;
  view_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  view_class.lpszClassName = kViewClass;
  return RegisterClassExW(&view_class) != 0;
}

HWND CreateAtelierWindow(HINSTANCE instance, int show) {
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  HWND main = CreateWindowExW(WS_EX_CONTROLPARENT, kAtelierClass, Cp1252(kAtelierCaption).c_str(), style,
                              CW_USEDEFAULT, CW_USEDEFAULT, 800, 600, nullptr, nullptr, instance, nullptr);
  if (main == nullptr) return nullptr;
  g_atelier.accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_ATELIER));
  ShowWindow(main, show);
  UpdateWindow(main);
  return main;
}

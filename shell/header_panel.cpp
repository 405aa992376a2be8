// The header panel above the question page: score and reward code on the
// left, title and explanation in the middle, author, link, "Sauver" and (in
// the picture layout) "Cacher" on the right. The panel computes nothing: it
// shows the score it is given, and tells the page when "Cacher" changes.
#include "shell/header_panel.h"

#include <cstdio>
#include <shellapi.h>

#include "grading/score.h"
#include "package/answers_win.h"
#include "package/quiz_model.h"
#include "page/page_scroll.h"
#include "resources/header_ids.h"
#include "shell/window_helpers.h"
#include "utils/win_util.h"

namespace {

// Behind the panel and its static controls; made when the panel is
// initialised and deleted when it is destroyed.
HBRUSH g_panel_brush = nullptr;
// The link's underlined font, made with the link and deleted with the panel.
HFONT g_link_font = nullptr;

const COLORREF kPanelColour = ColourOf(kPanelRgb);
const COLORREF kLinkColour = ColourOf(kLinkRgb);

// Static controls painted on the panel colour.
constexpr int kFirstPanelControlId = 20;
constexpr int kLastPanelControlId = 33;

HWND CreateControl(HWND panel, const char* class_name, const char* text, DWORD style, int x, int y,
                   int width, int height, int id) {
  return CreateChildControl(panel, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                            height, id);
}

void SetFont(HWND control, HGDIOBJ font, bool redraw) { SetControlFont(control, font, redraw); }

void SetGuiFont(HWND control) { SetFont(control, GetStockObject(DEFAULT_GUI_FONT), true); }

bool HasHideBox(const QuizModel* model) { return model->layout == kLayoutPictures; }

BOOL OnInitDialog(HWND panel) {
  const QuizModel* model = g_model;
  HWND link = CreateControl(panel, "Static", model->link_text, SS_NOTIFY, 736, 5, 115, 18, kLinkId);
  g_link_font = ApplyLinkStyle(link);
  SetGuiFont(CreateControl(panel, "Static", "Par :", 0, 736, 25, 27, 18, kByLabelId));
  SetGuiFont(CreateControl(panel, "Static", model->author, 0, 763, 25, 85, 18, kAuthorId));
  if (HasHideBox(model)) {
    SetGuiFont(CreateControl(panel, "button", "Cacher", BS_AUTOCHECKBOX, 666, 5, 65, 18, kHideBoxId));
  }
  SetGuiFont(CreateControl(panel, "button", "Sauver", 0, 666, 25, 55, 18, kSaveButtonId));
  SetGuiFont(CreateControl(panel, "Static", model->explanation, 0, 110, 19, 490, 27, kExplanationId));
  SetFont(CreateControl(panel, "Static", model->title, 0, 110, 3, 190, 18, kTitleId), model->title_font,
          false);
  SetGuiFont(CreateControl(panel, "Static", " Code :", 0, 7, 29, 36, 15, kCodeLabelId));
  char score[64];
  std::snprintf(score, sizeof score, " 0 / %d", static_cast<int>(model->question_count));
  SetFont(CreateControl(panel, "Static", score, SS_CENTER, 10, 1, 80, 20, kScoreId), model->score_font,
          false);
  SetGuiFont(CreateControl(panel, "edit", "", ES_READONLY, 44, 29, 53, 16, kCodeBoxId));
  CreateControl(panel, "Static", "", WS_BORDER, 0, 26, 100, 1, kRuleUnderScoreId);
  CreateControl(panel, "Static", "", WS_BORDER, 100, 0, 1, 50, kRuleLeftId);
  CreateControl(panel, "Static", "", WS_BORDER, 730, 0, 1, 50, kRuleRightId);
  g_panel_brush = CreateSolidBrush(kPanelColour);
  return TRUE;
}

void Place(HWND panel, int id, int x, int y, int width, int height) {
  HWND control = GetDlgItem(panel, id);
  if (control == nullptr) return;
  SetWindowPos(control, nullptr, x, y, width, height, SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

// The middle texts take the width the right-hand group leaves them; the
// right-hand group, "Cacher" with it, keeps to the right edge. Then the
// panel is drawn again whole, its background first and every control over
// it, so that each moved control shows at its new place.
void OnSize(HWND panel, int w) {
  Place(panel, kTitleId, 110, 3, w - 350, 18);
  Place(panel, kLinkId, w - 134, 0, 115, 18);
  Place(panel, kByLabelId, w - 134, 25, 26, 18);
  Place(panel, kAuthorId, w - 107, 25, 105, 18);
  Place(panel, kSaveButtonId, w - 204, 25, 55, 18);
  Place(panel, kExplanationId, 110, 19, w - 324, 28);
  Place(panel, kRuleRightId, w - 145, 0, 1, 50);
  if (HasHideBox(g_model)) Place(panel, kHideBoxId, w - 234, 0, 85, 18);
  RedrawWindow(panel, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Clicks only: a notification other than a click (a double click on the
// link, say) does nothing.
void OnCommand(HWND panel, int id, int notification) {
  if (notification != 0) return;  // BN_CLICKED, STN_CLICKED
  switch (id) {
    case kLinkId:
      ShellExecuteA(nullptr, "open", g_model->link_text, nullptr, nullptr, SW_SHOWNORMAL);
      break;
    case kSaveButtonId:
      SaveAnswers(g_model);
      break;
    case kHideBoxId:
      SetHideSolved(g_model, IsDlgButtonChecked(panel, kHideBoxId) == BST_CHECKED);
      break;
  }
}

INT_PTR OnCtlColorStatic(HDC dc, HWND control) {
  const int id = ControlId(control);
  if (id < kFirstPanelControlId || id > kLastPanelControlId) return 0;
  SetBkMode(dc, TRANSPARENT);
  if (id == kLinkId) SetTextColor(dc, kLinkColour);
  return reinterpret_cast<INT_PTR>(g_panel_brush);
}

void OnDestroy() {
  if (g_panel_brush != nullptr) DeleteObject(g_panel_brush);
  g_panel_brush = nullptr;
  if (g_link_font != nullptr) DeleteObject(g_link_font);
  g_link_font = nullptr;
}

}  // namespace

void ShowScore(HWND panel, const QuizModel* model, int score) {
  char text[64];
  FormatScore(score, model->question_count, text, sizeof text);
  SetDlgItemTextA(panel, kScoreId, text);
  SetDlgItemTextA(panel, kCodeBoxId, CodeForScore(model->codes, score));
}

INT_PTR CALLBACK HeaderPanelProc(HWND panel, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(panel);
    case WM_SIZE:
      OnSize(panel, LOWORD(lparam));
      return FALSE;
    case WM_COMMAND:
      OnCommand(panel, LOWORD(wparam), HIWORD(wparam));
      return FALSE;
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(g_panel_brush);
    case WM_DESTROY:
      OnDestroy();
      return FALSE;
  }
  return FALSE;
}

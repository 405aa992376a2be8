// The scrolling page of questions: one small handler per message.
#include "page/question_page.h"

#include "grading/answer_box.h"
#include "media/media_player.h"
#include "package/quiz_model.h"
#include "page/page_build.h"
#include "page/page_layout.h"
#include "page/page_scroll.h"
#include "resources/page_ids.h"
#include "utils/win_util.h"

namespace {

// Behind "BRAVO"; the page's own, the other verdict brushes are the model's.
HBRUSH g_bravo_brush = nullptr;

INT_PTR BrushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

BOOL OnInitDialog(HWND page) {
  g_bravo_brush = CreateSolidBrush(kRightColour);
  BuildQuestionPage(page, g_model);
  return TRUE;
}

INT_PTR OnCtlColorDlg() { return BrushResult(g_model->back_brush); }

// The brush behind a verdict field, or null for the default look.
HBRUSH VerdictBrush(HWND field) {
  char text[kTextSize];
  GetWindowTextA(field, text, sizeof text);
  switch (VerdictPaintOf(text)) {
    case VerdictPaint::kRight:
      return g_bravo_brush;
    case VerdictPaint::kWrong:
      return g_model->wrong_brush;
    case VerdictPaint::kAnagram:
      return g_model->anagram_brush;
    case VerdictPaint::kNear:
      return g_model->near_brush;
    case VerdictPaint::kDefault:
      break;
  }
  return nullptr;
}

INT_PTR OnCtlColorStatic(HDC dc, HWND control) {
  const QuizModel* model = g_model;
  const int id = ControlId(control);
  switch (StaticPaintOf(id, model->answers_per_question, model->question_count)) {
    case StaticPaint::kLabel:
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, LabelTextIsBlack(model->back_red, model->back_green) ? RGB(0, 0, 0)
                                                                            : RGB(255, 255, 255));
      return BrushResult(model->back_brush);
    case StaticPaint::kVerdict: {
      HBRUSH brush = VerdictBrush(control);
      if (brush == nullptr) return FALSE;
      SetBkMode(dc, TRANSPARENT);
      return BrushResult(brush);
    }
    case StaticPaint::kQuestionText:
      SetBkMode(dc, TRANSPARENT);
      return BrushResult(model->question_brush);
    case StaticPaint::kDefault:
      break;
  }
  return FALSE;
}

// Only clicks count: a notification code other than 0 (a click) is ignored.
void OnCommand(int id, int notification) {
  if (g_model->layout != kLayoutAudio && g_model->layout != kLayoutVideo) return;
  if (notification != 0) return;
  if (IsPlayId(id)) {
    PlayQuestionClip(QuestionOfPlayId(id));
  } else if (IsStopId(id)) {
    StopLastClip();
  }
}

// The page's size changed: the bars follow it, and the contents move back
// as far as the positions had to give way. Scrolling copies only what was
// on the screen: controls that come into view from beyond the old edges
// (a page scrolled across, then enlarged) have nothing to copy, so the
// page is drawn again, controls and all.
void OnSize(HWND page) {
  if (g_model == nullptr || !CorrectPageScroll(g_model, page)) return;
  RedrawWindow(page, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void OnHScroll(HWND page, int code) { ScrollPage(page, ScrollAxis::kHorizontal, code); }
void OnVScroll(HWND page, int code) { ScrollPage(page, ScrollAxis::kVertical, code); }

// Not handled: the dialog hands the message on to the main window, which
// posts a second request, so a notch over the page goes twice as far.
void OnMouseWheel(HWND page, WPARAM wparam) { WheelToScroll(page, wparam); }

// What the answer boxes ask of their page.
void OnShowNote(HWND page, int question, bool shown) {
  ShowQuestionNote(g_model, page, question, shown);
}

// The score goes on to the page's parent, which shows it; solved questions
// are then hidden if asked for.
void OnScore(HWND page, int score) {
  SendMessageA(GetParent(page), kScoreMessage, static_cast<WPARAM>(score), 0);
  RelayoutSolved(g_model);
}

void OnBoxIntoView(HWND page, HWND box) { ScrollBoxIntoView(page, box); }

// A batch of checks: a page on the screen is drawn once, when it is over,
// instead of after every change of every box.
bool g_held_drawing = false;
void OnBatch(HWND page, bool begins) {
  if (begins) {
    g_held_drawing = IsWindowVisible(page) != FALSE;
    if (g_held_drawing) SendMessageA(page, WM_SETREDRAW, FALSE, 0);
    return;
  }
  if (!g_held_drawing) return;
  g_held_drawing = false;
  SendMessageA(page, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(page, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}
// While the page is being built its bars are not set up yet, and the
// dialog's first focus is no one's doing: the page starts at its origin.
void OnBoxFocused(HWND page, HWND box) {
  if (g_model->page_window != nullptr) ScrollBoxAcrossIntoView(page, box);
}

// The page closes (WM_CLOSE) or goes (WM_DESTROY): its brush and the last
// clip's file go with it.
void OnRelease() {
  if (g_bravo_brush != nullptr) {
    DeleteObject(g_bravo_brush);
    g_bravo_brush = nullptr;
  }
  DeleteLastClip();
}

}  // namespace

INT_PTR CALLBACK QuestionPageProc(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(page);
    case WM_CTLCOLORDLG:
      return OnCtlColorDlg();
    case WM_CTLCOLORSTATIC:
      return OnCtlColorStatic(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SIZE:
      OnSize(page);
      return FALSE;
    case WM_HSCROLL:
      OnHScroll(page, LOWORD(wparam));
      return FALSE;
    case WM_VSCROLL:
      OnVScroll(page, LOWORD(wparam));
      return FALSE;
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return FALSE;
    case WM_MOUSEWHEEL:
      OnMouseWheel(page, wparam);
      return FALSE;
    case kShowNoteMessage:
      OnShowNote(page, static_cast<int>(wparam), lparam != 0);
      return TRUE;
    case kScoreMessage:
      OnScore(page, static_cast<int>(wparam));
      return TRUE;
    case kBoxIntoViewMessage:
      OnBoxIntoView(page, reinterpret_cast<HWND>(lparam));
      return TRUE;
    case kBoxFocusedMessage:
      OnBoxFocused(page, reinterpret_cast<HWND>(lparam));
      return TRUE;
    case kBatchMessage:
      OnBatch(page, wparam != 0);
      return TRUE;
    case WM_CLOSE:
    case WM_DESTROY:
      OnRelease();
      return FALSE;
  }
  return FALSE;
}

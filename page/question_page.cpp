// The scrolling page of questions: one small handler per message.
#include "page/question_page.h"

#include "media/media_player.h"
#include "package/quiz_model.h"
#include "page/page_build.h"
#include "page/page_ids.h"
#include "page/page_layout.h"
#include "page/page_scroll.h"

namespace {

// Behind "BRAVO"; the page's own, the other verdict brushes are the model's.
HBRUSH g_bravo_brush = nullptr;

INT_PTR BrushResult(HBRUSH brush) { return reinterpret_cast<INT_PTR>(brush); }

INT_PTR OnInitDialog(HWND page) {
  g_bravo_brush = CreateSolidBrush(RGB(0, 255, 0));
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
  const int id = static_cast<int>(GetWindowLongPtrA(control, GWLP_ID));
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

// Only clicks count: the whole wParam is the button's id.
void OnCommand(WPARAM wparam) {
  if (g_model->layout != kLayoutAudio && g_model->layout != kLayoutVideo) return;
  if (wparam > 0xFFFF) return;  // a notification code in the high word
  const int id = static_cast<int>(wparam);
  if (IsPlayId(id)) {
    PlayQuestionClip(QuestionOfPlayId(id));
  } else if (IsStopId(id)) {
    StopLastClip();
  }
}

// The page's size changed: the bars follow it, and the contents move back
// as far as the positions had to give way.
void OnSize(HWND page) {
  if (g_model != nullptr) CorrectPageScroll(g_model, page);
}

void OnScroll(HWND page, ScrollAxis axis, WPARAM wparam) {
  ScrollPage(page, axis, LOWORD(wparam));
}

void OnRelease() {
  if (g_bravo_brush != nullptr) {
    DeleteObject(g_bravo_brush);
    g_bravo_brush = nullptr;
  }
  const char* clip = CurrentClipPath();
  if (clip[0] != '\0') DeleteFileA(clip);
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
      OnScroll(page, ScrollAxis::kHorizontal, wparam);
      return FALSE;
    case WM_VSCROLL:
      OnScroll(page, ScrollAxis::kVertical, wparam);
      return FALSE;
    case WM_COMMAND:
      OnCommand(wparam);
      return FALSE;
    case WM_MOUSEWHEEL:
      // Not handled: the dialog hands the message on to the main window,
      // which posts a second request, so a notch over the page goes twice
      // as far.
      WheelToScroll(page, wparam);
      return FALSE;
    case WM_CLOSE:
    case WM_DESTROY:
      OnRelease();
      return FALSE;
  }
  return FALSE;
}

#include "page/page_scroll.h"

#include <array>
#include <vector>

#include "package/quiz_model.h"
#include "resources/page_ids.h"
#include "utils/control_map.h"

namespace {

// Where a scroll request kScrollToTarget takes the page: set by the request
// that brings an answer box into view.
int g_scroll_target = 0;

// Whether the header's "Cacher" box is ticked: solved questions are hidden.
bool g_hide_solved = false;

// Whether the grading has each question's note shown (by question number);
// the relayout shows a note again only when it is. The word-count hint is
// shown from the start and is never hidden by the grading.
std::array<bool, kMaxQuestions + 1> g_note_shown = {};

bool NoteIsShown(const QuizModel* model, int q) {
  if (model->note_kind == kNoteWordCount) return true;
  return q >= 1 && q <= kMaxQuestions && g_note_shown[q];
}

int BarOf(ScrollAxis axis) { return axis == ScrollAxis::kVertical ? SB_VERT : SB_HORZ; }

// Moves the page's contents (its child controls with them) by `by` pixels
// along `axis`.
void ScrollContentsBy(HWND page, ScrollAxis axis, int by) {
  if (by == 0) return;
  if (axis == ScrollAxis::kVertical) {
    ScrollWindow(page, 0, by, nullptr, nullptr);
  } else {
    ScrollWindow(page, by, 0, nullptr, nullptr);
  }
}

void ResetPositionIfFits(HWND page, int bar, const ScrollRange& range) {
  if (range.reset_position) SetScrollPos(page, bar, 0, FALSE);
}

void SetBar(HWND page, int bar, const ScrollRange& range) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = range.minimum;
  info.nMax = range.maximum;
  info.nPage = static_cast<UINT>(range.page);
  SetScrollInfo(page, bar, &info, TRUE);
}

// A scroll request `code` on `axis`: moves the bar's position and the
// page's contents with it. With `to`, a thumb-track request goes there.
void ScrollPageBy(HWND page, ScrollAxis axis, int code, const int* to = nullptr) {
  const int bar = BarOf(axis);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  if (!GetScrollInfo(page, bar, &info)) return;
  const ScrollBarState state{info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos,
                             to != nullptr ? *to : info.nTrackPos};
  SetScrollPos(page, bar, ScrollPositionAfter(axis, code, state, g_scroll_target), TRUE);
  // The bar has the last word on where it stands.
  ScrollContentsBy(page, axis, info.nPos - GetScrollPos(page, bar));
}

void ShowControl(HWND control, bool shown) { ShowWindow(control, shown ? SW_SHOWNORMAL : SW_HIDE); }

// The page's controls with ids of their own, found once.
ControlMap g_controls;

// The two row labels of each row of a grid with two answers per question.
// They share one id, so the page keeps them by row.
std::array<std::array<HWND, 2>, kRowCount> g_row_labels = {};

// Where `control` stands in its parent's client area.
POINT PlaceInParent(HWND control) {
  RECT rect = {};
  GetWindowRect(control, &rect);
  POINT place{rect.left, rect.top};
  HWND parent = GetParent(control);
  if (parent != nullptr && parent != GetDesktopWindow()) {
    MapWindowPoints(HWND_DESKTOP, parent, &place, 1);
  }
  return place;
}

HWND ControlOf(HWND page, const ControlChange& change) {
  if (change.label == 0) return g_controls.Find(page, change.id);
  const int row = (change.question - 1) / 3;
  if (row < 0 || row >= kRowCount || change.label > 2) return nullptr;
  return g_row_labels[row][change.label - 1];
}

}  // namespace

void WheelToScroll(HWND page, WPARAM wparam) {
  switch (HIWORD(wparam)) {
    case 120:     // one notch away from the player
      PostMessageA(page, WM_VSCROLL, kScrollUp50, 0);
      break;
    case 0xFF88:  // one notch towards the player
      PostMessageA(page, WM_VSCROLL, kScrollDown50, 0);
      break;
  }
}

void SetupPageScroll(const QuizModel* model, HWND page) {
  if (model == nullptr) return;
  RECT client;
  if (!GetClientRect(page, &client)) return;
  const ScrollRange across = PageScrollRange(model->content_width, client.right);
  const ScrollRange down = PageScrollRange(model->content_height, client.bottom);
  ResetPositionIfFits(page, SB_HORZ, across);
  ResetPositionIfFits(page, SB_VERT, down);
  SetBar(page, SB_HORZ, across);
  SetBar(page, SB_VERT, down);
}

bool CorrectPageScroll(const QuizModel* model, HWND page) {
  const int old_x = GetScrollPos(page, SB_HORZ);
  const int old_y = GetScrollPos(page, SB_VERT);
  SetupPageScroll(model, page);
  const int dx = old_x - GetScrollPos(page, SB_HORZ);
  const int dy = old_y - GetScrollPos(page, SB_VERT);
  ScrollContentsBy(page, ScrollAxis::kHorizontal, dx);
  ScrollContentsBy(page, ScrollAxis::kVertical, dy);
  return dx != 0 || dy != 0;
}

void ScrollPage(HWND page, ScrollAxis axis, int code) { ScrollPageBy(page, axis, code); }

void MoveControlBy(HWND control, int dy) {
  POINT place = PlaceInParent(control);
  SetWindowPos(control, nullptr, place.x, place.y + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void RememberRowLabel(int question, int label, HWND control) {
  const int row = (question - 1) / 3;
  if (row < 0 || row >= kRowCount || label < 1 || label > 2) return;
  g_row_labels[row][label - 1] = control;
}

void ApplyControlChanges(const QuizModel* model, HWND page,
                         const std::vector<ControlChange>& changes) {
  // One batch: every control takes its new place at once.
  HDWP batch = BeginDeferWindowPos(static_cast<int>(changes.size()));
  for (const ControlChange& change : changes) {
    HWND control = ControlOf(page, change);
    if (control == nullptr) continue;
    UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (change.dy == 0) flags |= SWP_NOMOVE;
    switch (change.visibility) {
      case ControlVisibility::kKeep:
        break;
      case ControlVisibility::kHide:
        flags |= SWP_HIDEWINDOW;
        break;
      case ControlVisibility::kShow:
        flags |= SWP_SHOWWINDOW;
        break;
      case ControlVisibility::kShowIfDue:
        if (NoteIsShown(model, change.question)) flags |= SWP_SHOWWINDOW;
        break;
    }
    if ((flags & (SWP_NOMOVE | SWP_HIDEWINDOW | SWP_SHOWWINDOW)) == SWP_NOMOVE) continue;
    const POINT place = PlaceInParent(control);
    if (batch != nullptr) {
      batch = DeferWindowPos(batch, control, nullptr, place.x, place.y + change.dy, 0, 0, flags);
    }
    if (batch == nullptr) SetWindowPos(control, nullptr, place.x, place.y + change.dy, 0, 0, flags);
  }
  if (batch != nullptr) EndDeferWindowPos(batch);
}

void ShowQuestionNote(const QuizModel* model, HWND page, int q, bool shown) {
  if (model == nullptr || q < 1 || q > kMaxQuestions) return;
  g_note_shown[q] = shown;
  HWND note = g_controls.Find(page, NoteId(q));
  if (note == nullptr) return;
  if (shown && model->question_state[q] != kQuestionShown) return;  // hidden with its question
  ShowControl(note, shown);
}

void RelayoutSolved(QuizModel* model) {
  if (model == nullptr) return;
  HWND page = model->page_window;
  // While the page is being built it is not in the model yet, and nothing
  // has been hidden.
  if (page == nullptr) return;
  const std::vector<ControlChange> changes = PlanRelayout(model, g_hide_solved);
  // Nothing to move: the page and its bars stay as they are.
  if (changes.empty()) return;
  // The page is drawn once, whole, when everything has its place: drawn
  // control by control, the page's background would be painted over
  // controls that had just moved into the place of a hidden one.
  SendMessageA(page, WM_SETREDRAW, FALSE, 0);
  ApplyControlChanges(model, page, changes);
  SendMessageA(page, WM_SETREDRAW, TRUE, 0);
  // Scrolling needs a page that draws: a page that does not is not scrolled.
  CorrectPageScroll(model, page);
  RedrawWindow(page, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void SetHideSolved(QuizModel* model, bool hide) {
  g_hide_solved = hide;
  RelayoutSolved(model);
}

// When the box lies outside the visible part of the page, the page scrolls
// so that the box comes into view. The target is a place in the content (the
// box's place in the view plus the page's scroll position), so the box comes
// to rest at the same height whatever the window's place on the screen and
// however far the page was scrolled.
void ScrollBoxIntoView(HWND page, HWND box) {
  RECT box_rect, view;
  if (!GetWindowRect(box, &box_rect) || !GetClientRect(page, &view)) return;
  MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&box_rect), 2);
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  if (!GetScrollInfo(page, SB_VERT, &info)) info.nPos = 0;
  g_scroll_target = TabScrollTarget(box_rect.top, info.nPos);
  if (BoxOutsideView(box_rect.top, box_rect.bottom, view.bottom)) {
    SendMessageA(page, WM_VSCROLL, kScrollToTarget, 0);
  }
}

// The box and its verdict field are brought into view across together when
// they fit (the text list has them side by side), else the box alone.
void ScrollBoxAcrossIntoView(HWND page, HWND box) {
  RECT span, verdict, view;
  if (!GetWindowRect(box, &span) || !GetClientRect(page, &view)) return;
  HWND field = GetDlgItem(page, VerdictIdOfBox(GetDlgCtrlID(box)));
  if (field != nullptr && GetWindowRect(field, &verdict)) {
    RECT both;
    UnionRect(&both, &span, &verdict);
    if (both.right - both.left <= view.right) span = both;
  }
  MapWindowPoints(HWND_DESKTOP, page, reinterpret_cast<POINT*>(&span), 2);
  const int position = GetScrollPos(page, SB_HORZ);
  const int target = HorizontalScrollTarget(span.left, span.right, view.right, position);
  if (target != position) ScrollPageBy(page, ScrollAxis::kHorizontal, kScrollThumbTrack, &target);
}

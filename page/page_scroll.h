#ifndef VELBO_PAGE_PAGE_SCROLL_H
#define VELBO_PAGE_PAGE_SCROLL_H

// The page's scrolling and the hiding of solved questions, on the page's
// windows. The arithmetic and the bookkeeping are platform-free
// (scroll_position.h, relayout.h); this applies them: scroll bars, moves of
// the page's controls, ShowWindow.
//
// Scrolling moves the page's child controls themselves (ScrollWindow with no
// rectangles), so every control sits at its place in the content minus the
// scroll position.

#include <windows.h>

#include <vector>

#include "page/relayout.h"
#include "page/scroll_position.h"

struct QuizModel;

// Turns one wheel notch (the high word of a WM_MOUSEWHEEL wParam) into a
// posted 50-pixel scroll request to the page; anything but exactly one notch
// does nothing.
void WheelToScroll(HWND page, WPARAM wparam);

// Sizes both scroll bars of the page from the model's content size and the
// page's client size. The bars stay shown, disabled when everything fits.
void SetupPageScroll(const QuizModel* model, HWND page);

// After a resize or a relayout: sets the bars up again and scrolls the
// page's contents by however far that moved each position. True when the
// contents moved.
bool CorrectPageScroll(const QuizModel* model, HWND page);

// A scroll request (WM_HSCROLL or WM_VSCROLL, `code` from its wParam's low
// word): moves the bar's position and the page's contents with it.
void ScrollPage(HWND page, ScrollAxis axis, int code);

// Moves a control vertically by dy pixels within its parent, keeping its x,
// size and z-order.
void MoveControlBy(HWND control, int dy);

// Remembers the row label `label` (1 or 2) of the row of `question`: the two
// labels of a row share one id, so the relayout finds them by row.
void RememberRowLabel(int question, int label, HWND control);

// Moves, shows and hides the page's controls as the relayout planned, in one
// batch. A control the page does not have is skipped.
void ApplyControlChanges(const QuizModel* model, HWND page,
                         const std::vector<ControlChange>& changes);

// Shows or hides the note field of question q, for the grading. A question
// the relayout has hidden keeps its note hidden; the note comes back with
// its question only if it was last asked to show.
void ShowQuestionNote(const QuizModel* model, HWND page, int q, bool shown);

// Hides the solved questions while hiding is asked for (the header's
// "Cacher" box is ticked), and shows them again when it is not; then
// corrects the scroll bars.
void RelayoutSolved(QuizModel* model);

// The header's "Cacher" box was ticked (`hide`) or cleared: the page relays
// itself out accordingly.
void SetHideSolved(QuizModel* model, bool hide);

// Tab brought the focus into `box`: when the box lies outside the page's
// visible part, the page scrolls to bring it into view.
void ScrollBoxIntoView(HWND page, HWND box);

// `box` received the focus: when part of it lies outside the page's visible
// width, the page scrolls across to show it whole.
void ScrollBoxAcrossIntoView(HWND page, HWND box);

#endif

#ifndef VELBO_PAGE_SCROLL_POSITION_H
#define VELBO_PAGE_SCROLL_POSITION_H

// The arithmetic of the page's two scroll bars, apart from the windows: the
// range and page size that the content gives them, and the position a scroll
// request leads to. Positions are pixels of the content: every control of the
// page sits at its place in the content minus the scroll position.

enum class ScrollAxis { kHorizontal, kVertical };

// Scroll requests: the standard scroll-bar codes (SB_LINEUP 0 to SB_BOTTOM 7)
// and the page's own.
constexpr int kScrollLineUp = 0;
constexpr int kScrollLineDown = 1;
constexpr int kScrollPageUp = 2;
constexpr int kScrollPageDown = 3;
constexpr int kScrollThumbTrack = 5;
constexpr int kScrollTop = 6;
constexpr int kScrollBottom = 7;
constexpr int kScrollDown50 = 500;     // a wheel notch towards the player
constexpr int kScrollUp50 = 501;       // a wheel notch away from the player
constexpr int kScrollToTarget = 502;   // to the place Tab asked for

// One arrow click: about a picture row down the page, a pixel across it.
constexpr int kVerticalLineStep = 310;
constexpr int kHorizontalLineStep = 1;
constexpr int kWheelStep = 50;

// What a scroll bar is set to for `content_size` pixels of content in a view
// of `client_size` pixels. The maximum is content - 2 and the page the
// visible size - 1, so that the largest reachable position is content -
// visible. When everything fits the page exceeds the range, and the bar shows
// disabled; the position then goes back to 0.
struct ScrollRange {
  int minimum;
  int maximum;
  int page;
  bool reset_position;
};
ScrollRange PageScrollRange(int content_size, int client_size);

// A scroll bar as read before a request.
struct ScrollBarState {
  int minimum;
  int maximum;
  int page;
  int position;
  int track_position;  // where the thumb is being dragged
};

// The largest position the bar takes: its maximum less the page plus one,
// and never below its minimum.
int LargestReachablePosition(const ScrollBarState& bar);

// The position that request `code` leads to on `axis`, from `bar`, kept
// within the bar's range and its largest reachable position. `target` is the
// place a kScrollToTarget request goes to. Requests that do not apply to the
// axis, and codes the page does not act on (SB_THUMBPOSITION, SB_ENDSCROLL,
// ...), keep the position.
int ScrollPositionAfter(ScrollAxis axis, int code, const ScrollBarState& bar, int target);

// The horizontal position that shows a span of the content (`left` to
// `right`, relative to the left of the visible area of `view_width` pixels)
// whole, moving as little as possible; `position` is the current one. A span
// wider than the view is shown from its left.
int HorizontalScrollTarget(int left, int right, int view_width, int position);

// Tab into a box. With the box's top and bottom relative to the top of the
// page's visible area (of `view_height` pixels): true when part of it lies
// outside that area.
bool BoxOutsideView(int box_top, int box_bottom, int view_height);

// The vertical page position that brings such a box into view: the box's
// place in the content, less a margin that leaves the rows above it in
// sight. `scroll_position` is the page's current vertical position.
constexpr int kTabScrollMargin = 86;
int TabScrollTarget(int box_top, int scroll_position);

#endif

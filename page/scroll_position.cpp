/*
 * Turns the page's scroll bars into plain arithmetic. PageScrollRange sets a bar up from the
 * content and view sizes. ScrollPositionAfter maps a request code to a position, then bounds it by
 * the bar's range and LargestReachablePosition. The remaining helpers compute targets that bring a
 * box into view.
 */
#include "page/scroll_position.h"

#include <algorithm>
#include <cstdint>

namespace {

// The position a request asks for, before any limit. Wide arithmetic: a far
// target plus a step must not overflow.
std::int64_t Requested(ScrollAxis axis, int code, const ScrollBarState& bar, int target) {
  const bool vertical = axis == ScrollAxis::kVertical;
  const std::int64_t p = bar.position;
  const int line = vertical ? kVerticalLineStep : kHorizontalLineStep;
  switch (code) {
    case kScrollLineUp:
      return p - line;
    case kScrollLineDown:
      return p + line;
    case kScrollPageUp:
      return p - bar.page;
    case kScrollPageDown:
      return p + bar.page;
    case kScrollThumbTrack:
      return bar.track_position;
    case kScrollTop:
      return vertical ? bar.minimum : p;
    case kScrollBottom:
      return vertical ? bar.maximum : p;
    case kScrollDown50:
      return vertical ? p + kWheelStep : p;
    case kScrollUp50:
      return vertical ? p - kWheelStep : p;
    case kScrollToTarget:
      return vertical ? target : p;
  }
  // Codes with no case, such as SB_THUMBPOSITION (4) and SB_ENDSCROLL (8), keep the position.
  return p;
}

}  // namespace

ScrollRange PageScrollRange(int content_size, int client_size) {
  const bool fits = content_size <= client_size;
  const int visible = fits ? content_size : client_size;
  // Content of 0 or 1 pixel, or a view of none, must not give a negative range or page.
  return ScrollRange{0, content_size > 2 ? content_size - 2 : 0, visible > 1 ? visible - 1 : 0, fits};
}

int LargestReachablePosition(const ScrollBarState& bar) {
  const std::int64_t largest =
      static_cast<std::int64_t>(bar.maximum) - std::max(bar.page - 1, 0);
  return static_cast<int>(std::max<std::int64_t>(largest, bar.minimum));
}

int ScrollPositionAfter(ScrollAxis axis, int code, const ScrollBarState& bar, int target) {
  std::int64_t p = Requested(axis, code, bar, target);
  p = std::min<std::int64_t>(p, bar.maximum);
  p = std::max<std::int64_t>(p, bar.minimum);
  // This bound comes last. With maximum 998, page 399 and position 500, a line down asks for 810
  // and ends at 600.
  p = std::min<std::int64_t>(p, LargestReachablePosition(bar));
  return static_cast<int>(p);
}

bool BoxOutsideView(int box_top, int box_bottom, int view_height) {
  return box_top < 0 || box_bottom > view_height;
}

int TabScrollTarget(int box_top, int scroll_position) {
  // Example: position 1000 and a box 500 below the view's top give 1414.
  return scroll_position + box_top - kTabScrollMargin;
}

int HorizontalScrollTarget(int left, int right, int view_width, int position) {
  if (left >= 0 && right <= view_width) return position;
  // A span that starts left of the view, or is wider than it, is aligned on its left; otherwise
  // its right edge is aligned. Example: left 100, right 500 in a 400 view at position 0 gives 100.
  if (left < 0 || right - left > view_width) return position + left;
  return position + right - view_width;
}

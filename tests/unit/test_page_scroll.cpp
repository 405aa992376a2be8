// The arithmetic of the page's scroll bars: the range and page size the
// content gives them, where each scroll request leaves the position, and
// where Tab brings a box.
#include <gtest/gtest.h>

#include <climits>

#include "page/scroll_position.h"

namespace {

constexpr auto kV = ScrollAxis::kVertical;
constexpr auto kH = ScrollAxis::kHorizontal;

// The bar of `content` pixels in a view of `client` pixels, at `position`.
ScrollBarState Bar(int content, int client, int position, int track = 0) {
  ScrollRange range = PageScrollRange(content, client);
  return ScrollBarState{range.minimum, range.maximum, range.page, position, track};
}

TEST(PageScrollRange, FromTheContentAndTheView) {
  const struct {
    int content, client;
    ScrollRange expected;
  } cases[] = {
      {1000, 300, {0, 998, 299, false}},
      {301, 300, {0, 299, 299, false}},
      {300, 300, {0, 298, 299, true}},  // fits: the page exceeds the range
      {250, 300, {0, 248, 249, true}},
      {1, 300, {0, 0, 0, true}},
      {0, 300, {0, 0, 0, true}},
      {500, 0, {0, 498, 0, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.content << " in " << c.client);
    ScrollRange range = PageScrollRange(c.content, c.client);
    EXPECT_EQ(range.minimum, c.expected.minimum);
    EXPECT_EQ(range.maximum, c.expected.maximum);
    EXPECT_EQ(range.page, c.expected.page);
    EXPECT_EQ(range.reset_position, c.expected.reset_position);
  }
  // The largest reachable position is content - visible.
  EXPECT_EQ(LargestReachablePosition(Bar(1000, 300, 0)), 700);
  EXPECT_EQ(LargestReachablePosition(Bar(301, 300, 0)), 1);
  EXPECT_EQ(LargestReachablePosition(Bar(300, 300, 0)), 0);
  EXPECT_EQ(LargestReachablePosition(Bar(0, 300, 0)), 0);
}

struct Request {
  const char* what;
  ScrollAxis axis;
  int code;
  ScrollBarState bar;
  int target;
  int expected;
};

// 1000 pixels of content in a 300-pixel view: positions 0 to 700.
TEST(ScrollPositionAfter, EveryRequestWithinTheReachablePositions) {
  const Request requests[] = {
      {"bottom", kV, 7, Bar(1000, 300, 0), 0, 700},
      {"top", kV, 6, Bar(1000, 300, 500), 0, 0},
      {"line down", kV, 1, Bar(1000, 300, 0), 0, 310},
      {"line down at the end", kV, 1, Bar(1000, 300, 600), 0, 700},
      {"line up", kV, 0, Bar(1000, 300, 400), 0, 90},
      {"line up at the start", kV, 0, Bar(1000, 300, 100), 0, 0},
      {"line right", kH, 1, Bar(1000, 300, 0), 0, 1},
      {"line left", kH, 0, Bar(1000, 300, 5), 0, 4},
      {"line left at the start", kH, 0, Bar(1000, 300, 0), 0, 0},
      {"page down", kV, 3, Bar(1000, 300, 0), 0, 299},
      {"page up", kV, 2, Bar(1000, 300, 500), 0, 201},
      {"page right", kH, 3, Bar(1000, 300, 650), 0, 700},
      {"page left", kH, 2, Bar(1000, 300, 100), 0, 0},
      {"thumb dragged", kV, 5, Bar(1000, 300, 0, 420), 0, 420},
      {"thumb dragged across", kH, 5, Bar(1000, 300, 0, 12), 0, 12},
      {"thumb beyond the end", kV, 5, Bar(1000, 300, 0, 990), 0, 700},
      {"wheel down", kV, 500, Bar(1000, 300, 100), 0, 150},
      {"wheel up", kV, 501, Bar(1000, 300, 100), 0, 50},
      {"wheel up at the start", kV, 501, Bar(1000, 300, 20), 0, 0},
      {"wheel down at the end", kV, 500, Bar(1000, 300, 680), 0, 700},
      {"to the target", kV, 502, Bar(1000, 300, 0), 400, 400},
      {"to a target above the content", kV, 502, Bar(1000, 300, 300), -86, 0},
      {"to a target beyond the content", kV, 502, Bar(1000, 300, 0), 2000, 700},
      {"to the farthest target", kV, 502, Bar(1000, 300, 0), INT_MAX, 700},
      {"to the nearest target", kV, 502, Bar(1000, 300, 0), INT_MIN, 0},
      // Requests of the vertical bar only leave the horizontal one alone.
      {"top, across", kH, 6, Bar(1000, 300, 500), 0, 500},
      {"bottom, across", kH, 7, Bar(1000, 300, 100), 0, 100},
      {"wheel, across", kH, 500, Bar(1000, 300, 100), 0, 100},
      {"target, across", kH, 502, Bar(1000, 300, 100), 0, 100},
      // Codes the page does not act on.
      {"thumb released", kV, 4, Bar(1000, 300, 100, 600), 0, 100},
      {"end of scrolling", kV, 8, Bar(1000, 300, 100), 0, 100},
      {"unknown request", kV, 503, Bar(1000, 300, 100), 0, 100},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(ScrollPositionAfter(r.axis, r.code, r.bar, r.target), r.expected);
  }
}

// Content that fits its view cannot be scrolled: every request stays at 0.
TEST(ScrollPositionAfter, ContentThatFitsStaysAtTheOrigin) {
  for (int code : {0, 1, 2, 3, 5, 6, 7, 500, 501, 502}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(ScrollPositionAfter(kV, code, Bar(250, 300, 0, 40), 120), 0);
    EXPECT_EQ(ScrollPositionAfter(kH, code, Bar(250, 300, 0, 40), 120), 0);
    EXPECT_EQ(ScrollPositionAfter(kV, code, Bar(0, 300, 0, 40), 120), 0);
  }
}

TEST(TabScroll, BringsABoxOutsideTheViewToTheSamePlaceWhateverTheScroll) {
  // A 20-pixel box in a 300-pixel view.
  EXPECT_FALSE(BoxOutsideView(0, 20, 300));
  EXPECT_FALSE(BoxOutsideView(280, 300, 300));
  EXPECT_TRUE(BoxOutsideView(281, 301, 300));
  EXPECT_TRUE(BoxOutsideView(-1, 19, 300));
  // The target is a content position: the box lands the same distance below
  // the view's top whether the page was at its top or already scrolled.
  for (int scroll : {0, 200, 1000}) {
    int box_in_content = 1305;
    int target = TabScrollTarget(box_in_content - scroll, scroll);
    EXPECT_EQ(box_in_content - target, kTabScrollMargin) << "scrolled to " << scroll;
  }
}

}  // namespace

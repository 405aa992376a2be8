// The size a picture takes in its box: one factor for both sides, the
// smaller of the two that would fill the box, products truncated.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture/picture_fit.h"

namespace {

struct FitCase {
  int width, height, box_width, box_height;
  int fitted_width, fitted_height;
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.width << " x " << c.height << " in " << c.box_width << " x " << c.box_height;
}

TEST(PictureFit, FittedSizes) {
  const FitCase cases[] = {
      {130, 65, 260, 260, 260, 130},    // enlarged twice
      {520, 1040, 260, 260, 130, 260},  // reduced four times
      {130, 130, 260, 260, 260, 260},
      {520, 520, 260, 260, 260, 260},
      {260, 260, 260, 260, 260, 260},
      {1, 1, 260, 260, 260, 260},
      // 260 / 55 rounded to 64 bits, times 11, falls just below 52: the
      // extended product truncates to 51 (double precision would give 52).
      {11, 55, 260, 260, 51, 260},
      {55, 11, 260, 260, 260, 51},
      // A side that would truncate to nothing keeps one pixel.
      {1, 1000, 260, 260, 1, 260},
      {1000, 1, 260, 260, 260, 1},
      // Boxes that are not square: the tighter side sets the factor.
      {400, 100, 260, 130, 260, 65},
      {100, 400, 260, 130, 32, 130},
      {2000000000, 1, 260, 260, 260, 1},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c));
    FittedSize fitted{-1, -1};
    ASSERT_TRUE(FitPictureSize(c.width, c.height, c.box_width, c.box_height, &fitted));
    EXPECT_EQ(fitted.width, c.fitted_width);
    EXPECT_EQ(fitted.height, c.fitted_height);
  }
}

// Every size up to 600 x 600 in the page's 260 x 260 box: the side that sets
// the factor fills the box, and the other is the exact proportion or one
// pixel less (the rounding of the extended quotient), never more.
TEST(PictureFit, FillsOneSideAndKeepsTheProportion) {
  const int box = 260;
  for (int w = 1; w <= 600; ++w) {
    for (int h = 1; h <= 600; ++h) {
      FittedSize fitted;
      ASSERT_TRUE(FitPictureSize(w, h, box, box, &fitted));
      const bool wide = w >= h;
      const int along = wide ? fitted.width : fitted.height;
      const int across = wide ? fitted.height : fitted.width;
      const long long exact = std::max(1LL, 1LL * box * std::min(w, h) / std::max(w, h));
      ASSERT_EQ(along, box) << w << " x " << h;
      ASSERT_LE(across, exact) << w << " x " << h;
      ASSERT_GE(across, exact - 1) << w << " x " << h;
    }
  }
}

TEST(PictureFit, NoAreaGivesNoSize) {
  const int cases[][4] = {{0, 10, 260, 260}, {10, 0, 260, 260}, {-5, 10, 260, 260},
                          {10, -5, 260, 260}, {10, 10, 0, 260}, {10, 10, 260, -1}};
  for (const auto& c : cases) {
    FittedSize fitted{7, 7};
    EXPECT_FALSE(FitPictureSize(c[0], c[1], c[2], c[3], &fitted));
    EXPECT_EQ(fitted.width, 0);
    EXPECT_EQ(fitted.height, 0);
  }
}

}  // namespace

// Fitting a picture into its box.
//
// The factor is the smaller of box_width / width and box_height / height.
// Both quotients and the two products are taken in long double, which the
// x86-64 compilers we build with (GCC natively, MinGW-w64 for Windows) give
// as the x87 80-bit format: a 64-bit significand, rounded to nearest. The
// products are then truncated toward zero. The side that sets the factor
// comes out exactly at the box; the other side, being a product of a
// rounded quotient, can fall just below a whole number and lose a pixel
// (11 x 55 in 260 x 260 gives 51 x 260, not 52): that is the extended
// computation's result and it is kept as such.
#include "picture/picture_fit.h"

namespace {

// What truncation makes of an extended product, never below one pixel: a
// very thin picture (1 x 1000 in 260 x 260) would come out 0 wide, and a
// bitmap of no width cannot be made.
int TruncateToPixels(long double length) {
  int pixels = static_cast<int>(length);
  return pixels < 1 ? 1 : pixels;
}

}  // namespace

bool FitPictureSize(int width, int height, int box_width, int box_height, FittedSize* fitted) {
  *fitted = FittedSize{0, 0};
  if (width <= 0 || height <= 0 || box_width <= 0 || box_height <= 0) return false;
  const long double across = static_cast<long double>(box_width) / width;
  const long double down = static_cast<long double>(box_height) / height;
  const long double scale = down > across ? across : down;
  fitted->width = TruncateToPixels(width * scale);
  fitted->height = TruncateToPixels(height * scale);
  return true;
}

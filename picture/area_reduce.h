#ifndef VELBO_PICTURE_AREA_REDUCE_H
#define VELBO_PICTURE_AREA_REDUCE_H

// Bringing a picture down in size by area averaging: lay the grid of the
// smaller picture over the larger one, and each new pixel is the mean of the
// source pixels under it, each counted by the part of its area it covers.
// A pixel pattern finer than the new grid becomes its mean colour (a black
// and white stripe of one pixel each, halved, is grey), where picking the
// nearest pixel would keep one stripe and lose the other, and blending two
// neighbours would alias at larger factors.
//
// The exact weights, in whole numbers. Along a side of n source pixels
// reduced to m (m <= n), measure in units of 1/m of a source pixel: source
// pixel j covers [j m, (j + 1) m), new pixel i covers [i n, (i + 1) n). The
// overlap of the two is the weight of j in i; the weights of a new pixel add
// up to n, and a source pixel, never wider than a new one, overlaps one new
// pixel or two neighbours. Both sides at once: weights multiply, and each
// new pixel is the weighted sum over width x height, rounded to nearest.

#include <cstdint>

#include "picture/rgb_image.h"

// The size that brings the longer side of width x height down to
// `long_side`, the shorter one in proportion, rounded, at least 1. A picture
// that already fits keeps its size: nothing is enlarged.
void ReducedSize(int width, int height, int long_side, int* reduced_width, int* reduced_height);

// `rgb` (width x height, three bytes a pixel, rows top first) reduced to
// reduced_width x reduced_height by area averaging. Each side of the result
// must be 1 to the same side of the source (equal sides copy it); otherwise
// the result is empty. The sums are exact for sides up to 2^24 pixels.
RgbImage ReduceByArea(const std::uint8_t* rgb, int width, int height, int reduced_width,
                      int reduced_height);

#endif

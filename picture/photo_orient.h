#ifndef VELBO_PICTURE_PHOTO_ORIENT_H
#define VELBO_PICTURE_PHOTO_ORIENT_H

// A stored picture turned as its EXIF orientation says it is to be shown
// (picture/exif_orientation.h has the eight values), so that the copy shows
// the same everywhere, the player included, without the tag.

#include "picture/rgb_image.h"

// True for the orientations that show the stored rows as columns (5 to 8):
// the picture shown is height x width.
bool OrientationTurnsSideways(int orientation);

// `stored` as shown under `orientation`; any value outside 2..8 shows it as
// stored. Shown pixel (x, y) is stored pixel:
//   1 (x, y)              5 (y, x)
//   2 (w - 1 - x, y)      6 (y, h - 1 - x)
//   3 (w - 1 - x, h - 1 - y)   7 (w - 1 - y, h - 1 - x)
//   4 (x, h - 1 - y)      8 (w - 1 - y, x)
// where w x h is the stored size.
RgbImage OrientImage(const RgbImage& stored, int orientation);

#endif

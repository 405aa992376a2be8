#ifndef VELBO_PICTURE_PICTURE_FIT_WIN_H
#define VELBO_PICTURE_PICTURE_FIT_WIN_H

#include <windows.h>

// Bitmaps fitted into the box they are shown in (the size rule itself is
// platform-free: picture_fit.h).

// A new bitmap with `source` fitted into box_width x box_height; `source` is
// deleted in every case. A null source gives null.
HBITMAP FitBitmapToBox(HBITMAP source, int box_width, int box_height);

// The height and the width of a bitmap. No bitmap measures 0 high and 260
// wide, which is how the question page lays out a missing picture.
void GetBitmapSize(HBITMAP bitmap, int* height, int* width);

#endif

#ifndef VELBO_PICTURE_RESOURCE_PICTURE_H
#define VELBO_PICTURE_RESOURCE_PICTURE_H

#include <windows.h>

// Pictures stored in the program's resources, turned into screen-compatible
// bitmaps of a requested box size.
//
// A picture number is a resource id: "IMG" resources hold JPEG, GIF or BMP
// files, read by the system's OLE picture loader; where no "IMG" resource has
// the id, an RT_RCDATA resource of that id is read as PNG by our own
// decoder. Ids above 10000 (the answer pictures) are stored with the two
// halves of every byte exchanged.

// The picture `id` of `type` in `module`, fitted into box_width x box_height
// with its aspect ratio kept, as a bitmap the caller owns and deletes; null
// when there is no such picture or it cannot be decoded.
HBITMAP LoadResourcePicture(HMODULE module, int id, const char* type, int box_width,
                            int box_height);

// A JPEG, GIF or BMP file in memory as a bitmap of its own size, or null.
HBITMAP DecodeOlePicture(const void* bytes, DWORD length);

// A new bitmap with `source` fitted into box_width x box_height; `source` is
// deleted in every case. A null source gives null.
HBITMAP FitBitmapToBox(HBITMAP source, int box_width, int box_height);

// The height and the width of a bitmap. No bitmap measures 0 high and 260
// wide, which is how the question page lays out a missing picture.
void GetBitmapSize(HBITMAP bitmap, int* height, int* width);

#endif

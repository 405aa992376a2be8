#ifndef VELBO_PICTURE_RESOURCE_PICTURE_H
#define VELBO_PICTURE_RESOURCE_PICTURE_H

#include <windows.h>

#include "picture/picture_fit_win.h"

// Pictures stored in the program's resources, turned into screen-compatible
// bitmaps of a requested box size.
//
// A picture number is a resource id: "IMG" resources hold JPEG, GIF or BMP
// files, read by the system's OLE picture loader; where no "IMG" resource has
// the id, an RT_RCDATA resource of that id is read as PNG by our own
// decoder. "IMG" ids above 10000 (the answer pictures) are stored with the
// two halves of every byte exchanged (resources/quiz_resources.h).

// The picture `id` of `type` in `module`, fitted into box_width x box_height
// with its aspect ratio kept, as a bitmap the caller owns and deletes; null
// when there is no such picture or it cannot be decoded.
HBITMAP LoadResourcePicture(HMODULE module, int id, const char* type, int box_width,
                            int box_height);

// A JPEG, GIF or BMP file in memory as a bitmap of its own size, or null.
HBITMAP DecodeOlePicture(const void* bytes, DWORD length);

#endif

#ifndef VELBO_PICTURE_RESOURCE_PICTURE_H
#define VELBO_PICTURE_RESOURCE_PICTURE_H

#include <windows.h>

// The picture resource `id` of `type` ("IMG") of `module`, fitted into a box
// of width x height with its aspect ratio kept, as a bitmap the caller owns;
// null when there is no such picture.
HBITMAP LoadResourcePicture(HMODULE module, int id, const char* type, int width, int height);

// Width and height of a bitmap; false for a null or invalid one.
bool GetBitmapSize(HBITMAP bitmap, SIZE* size);

#endif

// Pictures of the questions. Their decoders are not in yet: every question
// shows an empty frame.
#include "picture/resource_picture.h"

HBITMAP LoadResourcePicture(HMODULE, int, const char*, int, int) { return nullptr; }

bool GetBitmapSize(HBITMAP bitmap, SIZE* size) {
  BITMAP info;
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) {
    return false;
  }
  size->cx = info.bmWidth;
  size->cy = info.bmHeight;
  return true;
}

// Fitting a bitmap into its box: stretched with halftoning into a new
// screen-compatible bitmap of the fitted size.
#include "picture/picture_fit_win.h"

#include "picture/picture_fit.h"
#include "utils/scoped_win.h"

namespace {

// No bitmap is laid out as a picture 260 wide and 0 high.
constexpr int kMissingPictureWidth = 260;

}  // namespace

HBITMAP FitBitmapToBox(HBITMAP source_bitmap, int box_width, int box_height) {
  ScopedBitmap source(source_bitmap);
  if (!source) return nullptr;
  BITMAP info;
  FittedSize fitted;
  if (GetObjectA(source.Get(), sizeof info, &info) == 0 ||
      !FitPictureSize(info.bmWidth, info.bmHeight, box_width, box_height, &fitted)) {
    return nullptr;
  }
  ScopedGetDC screen(nullptr);
  ScopedMemoryDC from(screen.Get());
  ScopedMemoryDC to(screen.Get());
  ScopedBitmap target(CreateCompatibleBitmap(screen.Get(), fitted.width, fitted.height));
  if (screen.Get() == nullptr || from.Get() == nullptr || to.Get() == nullptr || !target) {
    return nullptr;
  }
  bool drawn = false;
  {
    ScopedSelect from_source(from.Get(), source.Get());
    ScopedSelect to_target(to.Get(), target.Get());
    SetStretchBltMode(to.Get(), HALFTONE);
    SetBrushOrgEx(to.Get(), 0, 0, nullptr);  // HALFTONE needs the brush origin set again
    drawn = StretchBlt(to.Get(), 0, 0, fitted.width, fitted.height, from.Get(), 0, 0, info.bmWidth,
                       info.bmHeight, SRCCOPY) != 0;
  }
  // A target that could not be drawn would show whatever its memory held.
  return drawn ? target.Release() : nullptr;
}

void GetBitmapSize(HBITMAP bitmap, int* height, int* width) {
  BITMAP info;
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) {
    *height = 0;
    *width = kMissingPictureWidth;
    return;
  }
  *height = info.bmHeight;
  *width = info.bmWidth;
}

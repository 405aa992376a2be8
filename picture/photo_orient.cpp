/*
 * Turns and mirrors an RGB image by its EXIF orientation: OrientImage walks the shown image row by
 * row and asks StoredOf which stored pixel lands at each spot, copying its three bytes.
 */
#include "picture/photo_orient.h"

#include <cstddef>

bool OrientationTurnsSideways(int orientation) { return orientation >= 5 && orientation <= 8; }

namespace {

// The stored pixel that shows at (x, y), by the table of the header.
void StoredOf(int orientation, int w, int h, int x, int y, int* sx, int* sy) {
  switch (orientation) {
    case 2: *sx = w - 1 - x; *sy = y; return;
    case 3: *sx = w - 1 - x; *sy = h - 1 - y; return;
    case 4: *sx = x; *sy = h - 1 - y; return;
    case 5: *sx = y; *sy = x; return;
    // For 6 on a stored 4 x 2 image the shown one is 2 x 4, and shown (0, 0) takes stored (0, 1),
    // the bottom-left pixel.
    case 6: *sx = y; *sy = h - 1 - x; return;
    case 7: *sx = w - 1 - y; *sy = h - 1 - x; return;
    case 8: *sx = w - 1 - y; *sy = x; return;
    default: *sx = x; *sy = y; return;
  }
}

}  // namespace

RgbImage OrientImage(const RgbImage& stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  RgbImage shown;
  const bool sideways = OrientationTurnsSideways(orientation);
  shown.width = sideways ? stored.height : stored.width;
  shown.height = sideways ? stored.width : stored.height;
  // Turning keeps the pixel count, so the buffer has the stored size, and the loop writes each of
  // its bytes.
  shown.pixels.resize(stored.pixels.size());
  std::uint8_t* out = shown.pixels.data();
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x, out += 3) {
      int sx = 0, sy = 0;
      StoredOf(orientation, stored.width, stored.height, x, y, &sx, &sy);
      const std::uint8_t* in =
          stored.pixels.data() + (static_cast<std::size_t>(sy) * stored.width + sx) * 3;
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
    }
  }
  return shown;
}

/*
 * Checks RGBA pixels for any alpha below 255 and blends them over a solid colour, repacking the
 * buffer as RGB in place; after FlattenOnto the buffer is no longer RGBA, so HasTransparency must
 * be called first if both are wanted.
 */
#include "picture/photo_flatten.h"

bool HasTransparency(const std::uint8_t* rgba, std::size_t pixel_count) {
  for (std::size_t i = 0; i < pixel_count; ++i) {
    if (rgba[i * 4 + 3] != 255) return true;
  }
  return false;
}

namespace {

std::uint8_t Over(unsigned colour, unsigned back, unsigned alpha) {
  // Adding 127 before dividing rounds to nearest: alpha 128, colour 255, background 0 gives (32640
  // + 127) / 255 = 128, and alpha 255 gives the colour exactly.
  return static_cast<std::uint8_t>((alpha * colour + (255 - alpha) * back + 127) / 255);
}

}  // namespace

void FlattenOnto(std::uint8_t* rgba, std::size_t pixel_count, Rgb background) {
  // Pixel i is read from 4i and written to 3i: never ahead of what is read.
  for (std::size_t i = 0; i < pixel_count; ++i) {
    const std::uint8_t* in = rgba + i * 4;
    const unsigned alpha = in[3];
    const std::uint8_t red = Over(in[0], background.red, alpha);
    const std::uint8_t green = Over(in[1], background.green, alpha);
    const std::uint8_t blue = Over(in[2], background.blue, alpha);
    // All three channels are read before any is written, because from pixel 1 on, out[1] and
    // out[2] land on this pixel's in[0] and in[1].
    std::uint8_t* out = rgba + i * 3;
    out[0] = red;
    out[1] = green;
    out[2] = blue;
  }
}

#ifndef VELBO_PICTURE_RGB_IMAGE_H
#define VELBO_PICTURE_RGB_IMAGE_H

#include <cstdint>
#include <vector>

// A picture in memory on its way to a prepared copy: three bytes a pixel,
// red, green, blue, rows top first, no padding.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width x height x 3 bytes
};

// An opaque colour: what shows under transparent pixels.
struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

#endif

#ifndef VELBO_PICTURE_JPEG_ENCODE_H
#define VELBO_PICTURE_JPEG_ENCODE_H

// Writing a prepared copy: a baseline JPEG (stb_image_write's encoder, in
// picture/stb_image_impl.cpp), which the player, the web page and every
// browser show alike. It carries no EXIF data, so the copy is shown the way
// its pixels lie, once.

#include <cstdint>
#include <vector>

#include "picture/rgb_image.h"

// The quality of a prepared copy: no difference to see in a 260-pixel box.
constexpr int kPreparedJpegQuality = 90;

// `image` as a JPEG of `quality` (1 to 100) in `jpeg`. False for an empty
// image or one whose pixels do not match its size.
bool EncodeJpeg(const RgbImage& image, int quality, std::vector<std::uint8_t>* jpeg);

#endif

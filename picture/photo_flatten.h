#ifndef VELBO_PICTURE_PHOTO_FLATTEN_H
#define VELBO_PICTURE_PHOTO_FLATTEN_H

// Transparency made opaque. The player shows the transparent parts of a PNG
// black and a JPEG has none, so a prepared copy lays each pixel over the
// quiz's background colour, as the eye sees it on the page.

#include <cstddef>
#include <cstdint>

#include "picture/rgb_image.h"

// True when one of `pixel_count` RGBA pixels is not wholly opaque (alpha
// below 255).
bool HasTransparency(const std::uint8_t* rgba, std::size_t pixel_count);

// Lays RGBA pixels over `background`: each channel becomes
// (alpha x colour + (255 - alpha) x background) / 255, rounded. The results
// are packed three bytes a pixel at the start of the same buffer (each pixel
// written no later than it was read); the last quarter is left as it was.
void FlattenOnto(std::uint8_t* rgba, std::size_t pixel_count, Rgb background);

#endif

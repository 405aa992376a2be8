#ifndef VELBO_PICTURE_PICTURE_SNIFF_H
#define VELBO_PICTURE_PICTURE_SNIFF_H

#include <cstddef>
#include <cstdint>

// What a picture file is, read from its first bytes, for the packing tool,
// the Atelier and the web page's core alike.

enum class PictureKind { kUnknown, kJpeg, kGif, kBmp, kPng };

// The kind of picture file `bytes` hold, from their first bytes.
PictureKind SniffPictureKind(const std::uint8_t* bytes, std::size_t size);
const char* PictureKindName(PictureKind kind);

// The width and height in pixels that a picture's header states, read from
// the bytes without decoding the picture: a JPEG's first frame header, a
// GIF's logical screen, a BMP's bitmap header (a top-down BMP's height as a
// positive number), a PNG's IHDR chunk. False, leaving `width` and `height`
// as they were, when the bytes are none of these kinds or do not say (cut
// short, a zero side, a side larger than the format allows).
bool SniffPictureSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height);

#endif

#ifndef VELBO_PICTURE_PHOTO_DECODE_H
#define VELBO_PICTURE_PHOTO_DECODE_H

// Decoding a picture file of any kind the player takes (JPEG, GIF, BMP, PNG)
// into pixels, for the prepared copies: stb_image's decoders
// (picture/stb_image_impl.cpp), with what they may be handed held down
// first. Before the decoder reads a byte:
//   - the kind is read from the first bytes (picture/picture_sniff.h);
//   - the size the header states must be within the limits (a photo of
//     16384 x 16384 pixels would be a gigabyte of pixels);
//   - the file must hold everything its structure announces, checked by our
//     own walk of it (picture/file_complete.h): a copy cut short would
//     decode as a picture with a grey or smeared end; a PNG whose data
//     inflate to more than its size needs would make the decoder grow its
//     buffer without end; and this version of the decoder trusts a JPEG's
//     Huffman tables, which the walk checks (no more than 256 codes, none
//     over-subscribed).
// Then the size the decoder itself reads must be within the limits too.
// A GIF gives its first image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Largest picture decoded, by side and by pixel count.
struct PhotoLimits {
  int max_side = 16384;
  std::uint64_t max_pixels = 100000000;
};

// Hands the decoder's pixel buffer back to it.
struct PhotoPixelsFree {
  void operator()(std::uint8_t* pixels) const;
};
using PhotoPixels = std::unique_ptr<std::uint8_t[], PhotoPixelsFree>;

struct DecodedPhoto {
  int width = 0;
  int height = 0;
  int channels = 0;   // as asked: 3 (RGB) or 4 (RGBA)
  PhotoPixels pixels;  // width x height x channels bytes, rows top first
};

// Decodes `bytes` into `channels` (3 or 4) bytes a pixel; a picture without
// alpha gets 255 where 4 are asked. False, with `why` in English ("the
// picture is cut short (the JPEG ends before its end marker)"), for bytes
// that are no picture of a known kind, are cut short or damaged, are past
// the limits, or that the decoder refuses (its own words in parentheses).
bool DecodePhoto(const std::uint8_t* bytes, std::size_t size, int channels,
                 const PhotoLimits& limits, DecodedPhoto* photo, std::string* why);

#endif

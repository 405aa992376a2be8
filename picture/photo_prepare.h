#ifndef VELBO_PICTURE_PHOTO_PREPARE_H
#define VELBO_PICTURE_PHOTO_PREPARE_H

// A picture made ready for the player: the copy that velbo-pack
// --prepare-pictures packs and the Atelier offers to write beside a photo.
// The steps, in order:
//   1. decode (picture/photo_decode.h: kind, limits and completeness first);
//   2. lay transparent pixels of a PNG or GIF over the background colour
//      (picture/photo_flatten.h); a BMP's alpha is left out, as the player
//      leaves it out;
//   3. bring the longer side down to at most `long_side` by area averaging
//      (picture/area_reduce.h), never enlarging;
//   4. turn the pixels as a JPEG's EXIF orientation says
//      (picture/photo_orient.h); reducing before turning gives the same
//      pixels, on fewer of them;
//   5. encode a baseline JPEG of quality 90 without EXIF
//      (picture/jpeg_encode.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/photo_decode.h"
#include "picture/photo_needs.h"
#include "picture/rgb_image.h"

struct PrepareOptions {
  Rgb background{0x5A, 0x5F, 0x96};  // the quiz's colour: the player's default
  int long_side = kPreparedLongSide;
  PhotoLimits limits;
};

// The prepared copy of the picture in `bytes`, as a JPEG in `jpeg`. False,
// with `why` in English, for bytes that do not decode (no picture, cut
// short, damaged, refused by the decoder) or a picture past the limits.
bool PreparePhoto(const std::uint8_t* bytes, std::size_t size, const PrepareOptions& options,
                  std::vector<std::uint8_t>* jpeg, std::string* why);

#endif

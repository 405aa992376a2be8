#ifndef VELBO_PICTURE_PHOTO_NEEDS_H
#define VELBO_PICTURE_PHOTO_NEEDS_H

// What a picture needs before it goes into a player, read from its bytes.
// The player fits each picture into a 260 x 260 box, shows the transparent
// parts of a PNG black, takes no PNG as an answer picture (it reads answer
// pictures nibble-swapped, which its PNG path does not) and never turns a
// photo by its EXIF orientation. A prepared copy (picture/photo_prepare.h)
// mends each of these.

#include <cstddef>
#include <cstdint>

#include "picture/photo_decode.h"
#include "picture/picture_sniff.h"

// A copy needs no more pixels on its longer side than this: twice the
// player's box, which it shrinks into anyway.
constexpr int kPreparedLongSide = 2 * 260;

struct PhotoNeeds {
  PictureKind kind = PictureKind::kUnknown;
  int width = 0;        // as stored, from the header; 0 when it does not say
  int height = 0;
  int orientation = 1;  // EXIF, picture/exif_orientation.h; 1 but for a JPEG
  bool reduce = false;   // the longer side is above kPreparedLongSide
  bool rotate = false;   // a JPEG whose orientation is not 1
  bool flatten = false;  // a PNG with a pixel not wholly opaque
  bool convert = false;  // a PNG answer picture
};

// What the picture in `bytes` needs, as a question picture or, when
// `answer_picture`, an answer picture. Nothing for bytes that are no picture
// of a known kind. Telling whether a PNG has a transparent pixel takes
// decoding it (only when its colour type has alpha or it has a tRNS chunk),
// within `limits`; a PNG past them, or that does not decode, is not said to
// need flattening.
PhotoNeeds NeedsOf(const std::uint8_t* bytes, std::size_t size, bool answer_picture,
                   const PhotoLimits& limits = PhotoLimits());

// True when a copy would differ from the picture as the player shows it.
bool NeedsAny(const PhotoNeeds& needs);

#endif

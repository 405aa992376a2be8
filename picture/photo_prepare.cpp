/*
 * Runs the preparation steps in one function, each handing its pixels to the next, and frees the
 * decoded buffer as soon as the reduced copy exists.
 */
#include "picture/photo_prepare.h"

#include "picture/area_reduce.h"
#include "picture/exif_orientation.h"
#include "picture/jpeg_encode.h"
#include "picture/photo_flatten.h"
#include "picture/photo_orient.h"
#include "picture/picture_sniff.h"

bool PreparePhoto(const std::uint8_t* bytes, std::size_t size, const PrepareOptions& options,
                  std::vector<std::uint8_t>* jpeg, std::string* why) {
  jpeg->clear();
  const PictureKind kind = bytes == nullptr ? PictureKind::kUnknown : SniffPictureKind(bytes, size);
  // This one test decides both the channel count asked of the decoder and whether flattening runs;
  // they must agree, since FlattenOnto reads four bytes a pixel.
  const bool alpha = kind == PictureKind::kPng || kind == PictureKind::kGif;
  DecodedPhoto photo;
  if (!DecodePhoto(bytes, size, alpha ? 4 : 3, options.limits, &photo, why)) return false;
  const std::size_t pixel_count =
      static_cast<std::size_t>(photo.width) * static_cast<std::size_t>(photo.height);
  // Afterwards the buffer starts with width x height x 3 bytes of RGB, the same layout a 3-channel
  // decode gives, so the reduction below takes both alike.
  if (alpha) FlattenOnto(photo.pixels.get(), pixel_count, options.background);

  int width = 0, height = 0;
  ReducedSize(photo.width, photo.height, options.long_side, &width, &height);
  RgbImage stored = ReduceByArea(photo.pixels.get(), photo.width, photo.height, width, height);
  photo.pixels.reset();
  const int orientation = kind == PictureKind::kJpeg ? ExifOrientation(bytes, size) : 1;
  if (!EncodeJpeg(OrientImage(stored, orientation), kPreparedJpegQuality, jpeg)) {
    *why = "the copy cannot be encoded as a JPEG";
    return false;
  }
  return true;
}

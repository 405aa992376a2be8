/*
 * Turns a picture file into a preview bitmap. The bytes are read whole and their kind is sniffed
 * from the content, not the extension. PNG goes through the package's own decoder, while JPEG, GIF
 * and BMP go through DecodeOlePicture, and the result is fitted into a square box.
 */
#include "atelier/picture_preview.h"

#include <vector>

#include "picture/picture_fit_win.h"
#include "picture/png_decoder.h"
#include "picture/png_resource_win.h"
#include "picture/resource_picture.h"
#include "tools/file_bytes.h"
#include "tools/picture_kind.h"

namespace {

HBITMAP DecodePng(const std::vector<std::uint8_t>& bytes) {
  PngDecoder png;
  PngInit(&png);
  HBITMAP bitmap = nullptr;
  if (PngOpenMemory(&png, bytes.data(), bytes.size()) && PngDecode(&png)) {
    bitmap = PngCreateBitmap(&png, nullptr);
  }
  // The decoder is released on every path, whether opening or decoding failed or not.
  PngRelease(&png);
  return bitmap;
}

}  // namespace

HBITMAP LoadPicturePreview(const std::string& path, int box) {
  std::vector<std::uint8_t> bytes;
  if (path.empty() || !ReadFileBytes(path, &bytes) || bytes.empty()) return nullptr;
  HBITMAP decoded = nullptr;
  switch (SniffPictureKind(bytes.data(), bytes.size())) {
    case PictureKind::kPng:
      decoded = DecodePng(bytes);
      break;
    case PictureKind::kJpeg:
    case PictureKind::kGif:
    case PictureKind::kBmp:
      decoded = DecodeOlePicture(bytes.data(), static_cast<DWORD>(bytes.size()));
      break;
    case PictureKind::kUnknown:
      break;
  }
  return FitBitmapToBox(decoded, box, box);
}

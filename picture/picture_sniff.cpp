// Sniffing picture files: their kind and their size, from the bytes alone.
#include "picture/picture_sniff.h"

#include <cstring>

#include "picture/jpeg_segments.h"

namespace {

bool StartsWith(const std::uint8_t* bytes, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(bytes, magic, length) == 0;
}

std::uint32_t Little32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int Little16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
int Big16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
std::uint32_t Big32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// "BM", then a 14-byte file header and one of the bitmap headers Windows
// knows by their sizes (core, info, the two Adobe ones, V4, V5): two letters
// alone would take many text files for pictures.
bool IsBmp(const std::uint8_t* bytes, std::size_t size) {
  if (!StartsWith(bytes, size, "BM", 2) || size < 18) return false;
  switch (Little32(bytes + 14)) {
    case 12: case 40: case 52: case 56: case 108: case 124:
      return true;
    default:
      return false;
  }
}

// A JPEG's size is in its frame header, the segment of the first SOF
// marker (C0..CF except DHT C4, JPG C8 and DAC CC, which share that range):
// the length, the sample precision (one byte), the number of lines, then
// the number of samples per line. A scan cannot start before its frame
// header, so reaching SOS or EOI first means the bytes do not say; so does
// anything but a marker where one is due. Zero lines means a DNL segment
// after the first scan gives the height: not read here.
bool JpegSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  bool read = false;
  WalkJpegHeader(bytes, size, [&](std::uint8_t marker, const std::uint8_t* segment, std::size_t length,
                                  std::size_t available) {
    const bool frame_header = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                              marker != 0xCC;
    if (!frame_header) return false;
    // length(2) precision(1) lines(2) samples per line(2)
    if (length >= 7 && available >= 7) {
      const int lines = Big16(segment + 3), samples = Big16(segment + 5);
      if (lines != 0 && samples != 0) {
        *width = samples;
        *height = lines;
        read = true;
      }
    }
    return true;  // the first frame header says, or nothing does
  });
  return read;
}

// A GIF's logical screen: 16-bit little-endian width and height right after
// the six-byte signature.
bool GifSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  if (size < 10) return false;
  const int w = Little16(bytes + 6), h = Little16(bytes + 8);
  if (w == 0 || h == 0) return false;
  *width = w;
  *height = h;
  return true;
}

// The largest side a BMP header may claim, 16,777,216 pixels, as picture
// decoders commonly limit it: a 32-bit header can claim two thousand million,
// which no real bitmap is.
constexpr std::int64_t kMaxBmpSide = std::int64_t{1} << 24;

// After the 14-byte file header, the bitmap header starts with its own size.
// The 12-byte core header has 16-bit unsigned width and height at 18 and 20;
// the larger ones have 32-bit signed width and height at 18 and 22, where a
// negative height means the rows are stored top-down.
bool BmpSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  std::int64_t w = 0, h = 0;
  if (Little32(bytes + 14) == 12) {
    if (size < 22) return false;
    w = Little16(bytes + 18);
    h = Little16(bytes + 20);
  } else {
    if (size < 26) return false;
    // Two's complement by hand: the cast of a large unsigned value to a
    // signed type is not portable before C++20.
    auto as_signed = [](std::uint32_t u) -> std::int64_t {
      return u < 0x80000000u ? std::int64_t{u} : std::int64_t{u} - (std::int64_t{1} << 32);
    };
    w = as_signed(Little32(bytes + 18));
    h = as_signed(Little32(bytes + 22));
    if (h < 0) h = -h;
  }
  if (w <= 0 || h <= 0 || w > kMaxBmpSide || h > kMaxBmpSide) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

// A PNG's first chunk must be IHDR: after the eight-byte signature, its
// length (4) and type (4), then width and height, 32-bit big-endian, each
// from 1 to 2^31 - 1.
bool PngSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  const std::uint32_t w = Big32(bytes + 16), h = Big32(bytes + 20);
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace

bool SniffPictureSize(const std::uint8_t* bytes, std::size_t size, int* width, int* height) {
  switch (SniffPictureKind(bytes, size)) {
    case PictureKind::kJpeg: return JpegSize(bytes, size, width, height);
    case PictureKind::kGif: return GifSize(bytes, size, width, height);
    case PictureKind::kBmp: return BmpSize(bytes, size, width, height);
    case PictureKind::kPng: return PngSize(bytes, size, width, height);
    case PictureKind::kUnknown: break;
  }
  return false;
}

PictureKind SniffPictureKind(const std::uint8_t* bytes, std::size_t size) {
  if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return PictureKind::kJpeg;
  if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) {
    return PictureKind::kGif;
  }
  if (StartsWith(bytes, size, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::kPng;
  if (IsBmp(bytes, size)) return PictureKind::kBmp;
  return PictureKind::kUnknown;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kJpeg: return "JPEG";
    case PictureKind::kGif: return "GIF";
    case PictureKind::kBmp: return "BMP";
    case PictureKind::kPng: return "PNG";
    case PictureKind::kUnknown: break;
  }
  return "unknown";
}


// The EXIF orientation of a JPEG: a walk of its marker segments up to the
// first scan, and of IFD0 in each APP1 "Exif" segment met on the way.
#include "picture/exif_orientation.h"

#include <cstring>

#include "picture/jpeg_segments.h"

namespace {

constexpr std::uint8_t kMarkerApp1 = 0xE1;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::size_t kTiffHeaderSize = 8;
constexpr std::size_t kEntrySize = 12;

// The numbers of one TIFF structure, in its own byte order. `at` and the
// bytes it reads lie inside the structure: every caller checks first.
struct Tiff {
  const std::uint8_t* bytes;
  std::size_t size;
  bool big_endian;

  std::uint16_t U16(std::size_t at) const {
    const std::uint8_t* p = bytes + at;
    return static_cast<std::uint16_t>(big_endian ? (p[0] << 8) | p[1] : (p[1] << 8) | p[0]);
  }
  std::uint32_t U32(std::size_t at) const {
    const std::uint8_t* p = bytes + at;
    return big_endian ? (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                            (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]}
                      : (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                            (std::uint32_t{p[1]} << 8) | std::uint32_t{p[0]};
  }
};

// The orientation IFD0 of a TIFF structure holds, 0 when it holds none that
// can be read; a value outside 1..8 counts as read, and means "as stored".
int TiffOrientation(const std::uint8_t* bytes, std::size_t size) {
  if (size < kTiffHeaderSize) return 0;
  Tiff tiff{bytes, size, false};
  if (bytes[0] == 'M' && bytes[1] == 'M') {
    tiff.big_endian = true;
  } else if (!(bytes[0] == 'I' && bytes[1] == 'I')) {
    return 0;
  }
  if (tiff.U16(2) != 42) return 0;
  const std::uint32_t ifd = tiff.U32(4);
  if (ifd > size || size - ifd < 2) return 0;
  // Only the entries that lie wholly inside the structure are read.
  const std::size_t fitting = (size - ifd - 2) / kEntrySize;
  const std::size_t count = tiff.U16(ifd) < fitting ? tiff.U16(ifd) : fitting;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = ifd + 2 + i * kEntrySize;
    if (tiff.U16(entry) != kOrientationTag) continue;
    if (tiff.U16(entry + 2) != kTypeShort || tiff.U32(entry + 4) != 1) continue;
    const int value = tiff.U16(entry + 8);
    return value >= 1 && value <= 8 ? value : 1;
  }
  return 0;
}

}  // namespace

int ExifOrientation(const std::uint8_t* jpeg, std::size_t size) {
  if (jpeg == nullptr || size < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return 1;
  int orientation = 1;
  WalkJpegHeader(jpeg, size, [&](std::uint8_t marker, const std::uint8_t* segment, std::size_t length,
                                 std::size_t available) {
    if (marker != kMarkerApp1 || length > available) return false;
    const std::uint8_t* data = segment + 2;
    const std::size_t data_size = length - 2;
    if (data_size < 6 || std::memcmp(data, "Exif\0\0", 6) != 0) return false;
    const int found = TiffOrientation(data + 6, data_size - 6);
    if (found == 0) return false;
    orientation = found;
    return true;
  });
  return orientation;
}

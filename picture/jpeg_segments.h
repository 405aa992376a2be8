#ifndef VELBO_PICTURE_JPEG_SEGMENTS_H
#define VELBO_PICTURE_JPEG_SEGMENTS_H

// The marker segments of a JPEG's header, for the readers that look for one
// segment there (its size, its EXIF orientation). After the start-of-image
// marker (FF D8) comes a run of markers: 0xFF, then the marker's own byte
// (any number of 0xFF fill bytes may come between the two), then, for all
// but the standalone markers (TEM 01, RST0..RST7 D0..D7, a stray SOI D8), a
// 16-bit big-endian length that counts itself and the segment's data.
// Everything a picture says of itself comes before its first scan (SOS).

#include <cstddef>
#include <cstdint>

// Calls visit(marker, segment, length, available) for each segment after
// SOI up to the first scan, in order, until a visit returns true. `segment`
// points at the segment's length bytes; `length` is what they say (2 or
// more); `available` is how many bytes of the file are left from `segment`
// on, which may be fewer than `length`: the visitor reads only those.
// True when a visit returned true; false at SOS or EOI, at a zero marker or
// anything but 0xFF where a marker is due, at a length under 2, and after a
// visit to a segment that runs past the end of the file. Reads nothing
// outside [bytes, bytes + size).
template <typename Visit>
bool WalkJpegHeader(const std::uint8_t* bytes, std::size_t size, Visit visit) {
  std::size_t at = 2;  // past SOI
  for (;;) {
    if (at >= size || bytes[at] != 0xFF) return false;
    while (at < size && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= size) return false;
    const std::uint8_t marker = bytes[at++];
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0x00 || marker == 0xD9 || marker == 0xDA) return false;
    if (size - at < 2) return false;
    const std::size_t length = (std::size_t{bytes[at]} << 8) | bytes[at + 1];
    if (length < 2) return false;
    if (visit(marker, bytes + at, length, size - at)) return true;
    if (length > size - at) return false;
    at += length;
  }
}

#endif

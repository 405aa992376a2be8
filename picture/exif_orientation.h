#ifndef VELBO_PICTURE_EXIF_ORIENTATION_H
#define VELBO_PICTURE_EXIF_ORIENTATION_H

// How a camera says a photo is to be turned for showing: the orientation tag
// of the EXIF data in a JPEG. Phones store the sensor's rows as they come and
// write this tag instead of turning the pixels; browsers turn the picture by
// it, the player does not.
//
// Where it lies. After SOI (FF D8), marker segments: FF, the marker, then a
// 16-bit big-endian length that counts itself and the data (the standalone
// markers RST0..RST7 and TEM have none). An APP1 segment (FF E1) whose data
// begin with "Exif" and two zero bytes holds a TIFF structure, every offset
// in it counted from the first byte of its header:
//
//   2 bytes  byte order of every number after it: "II" little-endian, "MM" big-endian
//   2 bytes  42
//   4 bytes  offset of the first directory (IFD0)
//
// A directory is a 2-byte count of entries, then the entries, 12 bytes each:
// the tag (2 bytes), the value's type (2), the count of values (4) and, when
// they fit in 4 bytes, the values themselves. Orientation is tag 0x0112 of
// IFD0, one SHORT (type 3), in the first two bytes of the value field:
//
//   1  as stored                      5  mirrored along the main diagonal
//   2  mirrored left to right         6  a quarter turn clockwise
//   3  a half turn                    7  mirrored along the other diagonal
//   4  mirrored top to bottom         8  a quarter turn anticlockwise
//
// The walk stops at the first scan (SOS) or at EOI: metadata comes before.

#include <cstddef>
#include <cstdint>

// The orientation, 1 to 8, of the first APP1 "Exif" segment that gives one.
// 1 when the bytes are no JPEG, carry no orientation, or hold one that cannot
// be read: an offset or an entry past the end of its segment, a tag of another
// type or count, a value outside 1..8. Reads nothing outside [jpeg, jpeg + size).
int ExifOrientation(const std::uint8_t* jpeg, std::size_t size);

#endif

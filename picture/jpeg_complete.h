#ifndef VELBO_PICTURE_JPEG_COMPLETE_H
#define VELBO_PICTURE_JPEG_COMPLETE_H

// Whether a JPEG file holds everything its markers announce: the walk of
// its marker segments from SOI to EOI, with the coded data of each scan
// decoded (picture/jpeg_scan.h) for the Huffman frames SOF0, SOF1 and SOF2,
// and passed over marker to marker for the other kinds.

#include <cstddef>
#include <cstdint>

#include "picture/file_problem.h"

// `bytes` start with SOI (FF D8). Bytes after EOI are not looked at.
FileCheck CheckJpegComplete(const std::uint8_t* bytes, std::size_t size);

#endif

#ifndef VELBO_PICTURE_FILE_COMPLETE_H
#define VELBO_PICTURE_FILE_COMPLETE_H

// Whether a picture or clip file is complete: whether it holds everything
// its own structure announces, so that a truncated or damaged file can be
// refused before it goes into a player, which would show it blank or broken.
// Platform-free; reads nothing outside the bytes it is given, whatever they
// hold.
//
// The kind is read from the first bytes:
//   JPEG        FF D8 FF: every marker segment through to EOI, and for Huffman
//               frames (baseline, extended, progressive) every code of every
//               block of every scan (picture/jpeg_complete.h)
//   GIF         GIF87a, GIF89a: every block through to the trailer, and each
//               image's LZW codes
//   BMP         BM and a known bitmap header: the colour table and the pixels
//               inside the file
//   PNG         decoded whole by our decoder (picture/png_decoder.h), up to IEND
//   RIFF        WAVE, AVI: the RIFF size and each top-level chunk inside the
//               file; a WAVE's "fmt " and "data" chunks present
//   ASF         WMV: the header object inside the file, and the file as long as
//               its file properties say
//   MP3         an ID3v2 tag inside the file and an MPEG audio frame after it;
//               or a file that starts with an MPEG audio frame: that frame whole
//   MPEG        program and system streams: nothing states their size, so
//               they are not checked (kNoDeclaredSize)
// Anything else is kUnknownKind, not checked: callers report unknown kinds
// in their own words.

#include <cstddef>
#include <cstdint>

#include "picture/file_problem.h"

FileCheck CheckFileComplete(const std::uint8_t* bytes, std::size_t size);

#endif

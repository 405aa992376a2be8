#ifndef VELBO_PICTURE_PNG_CHUNKS_H
#define VELBO_PICTURE_PNG_CHUNKS_H

// The chunks of a PNG in memory, read the one way that the header check and
// the inflater share. After the 8-byte signature a PNG is a run of chunks:
//
//   4 bytes  length of the data, big-endian
//   4 bytes  type, four ASCII letters
//   length   the data
//   4 bytes  CRC of type and data (never checked here)
//
// Nothing here reads outside [start, end) of the PNG data, whatever the
// length fields say.

#include <cstddef>
#include <cstdint>

#include "picture/inflate.h"

// Every number in a PNG is big-endian.
inline std::uint32_t ReadBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
         (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Chunk types as the big-endian numbers their four letters make.
constexpr std::uint32_t PngChunkType(char a, char b, char c, char d) {
  return (std::uint32_t{static_cast<std::uint8_t>(a)} << 24) |
         (std::uint32_t{static_cast<std::uint8_t>(b)} << 16) |
         (std::uint32_t{static_cast<std::uint8_t>(c)} << 8) |
         std::uint32_t{static_cast<std::uint8_t>(d)};
}
constexpr std::uint32_t kPngChunkIHDR = PngChunkType('I', 'H', 'D', 'R');
constexpr std::uint32_t kPngChunkPLTE = PngChunkType('P', 'L', 'T', 'E');
constexpr std::uint32_t kPngChunkIDAT = PngChunkType('I', 'D', 'A', 'T');
constexpr std::uint32_t kPngChunkIEND = PngChunkType('I', 'E', 'N', 'D');

constexpr std::size_t kPngChunkFraming = 12;  // length, type, CRC

// One chunk as it lies in the PNG data.
struct PngChunk {
  std::uint32_t length;          // the data length its length field claims
  std::uint32_t type;            // see PngChunkType
  const std::uint8_t* data;      // its data
  const std::uint8_t* data_end;  // end of its data, cut at the end of the PNG data
  bool whole;                    // its data and CRC lie within the PNG data
};

// Reads the chunk whose length field is at `at`, in PNG data ending at
// `end`. False when fewer than the 8 bytes of length and type are left.
bool ReadPngChunk(const std::uint8_t* at, const std::uint8_t* end, PngChunk* chunk);

// Where the chunk after a whole `chunk` starts: right after its CRC.
inline const std::uint8_t* PngChunkAfter(const PngChunk& chunk) {
  return chunk.data + chunk.length + 4;
}

// The image data as one byte stream for the inflater: the data of the IDAT
// chunk whose length field is at `first_idat`, then that of each IDAT chunk
// directly after it. Any other chunk, or one whose length and type don't fit
// in the PNG data, ends the stream; a chunk whose length claims more than
// the PNG holds gives the bytes it holds. Without a first IDAT inside the
// PNG data (null, or without room for its length and type) the stream is
// empty.
void OpenIdatStream(ByteSource* source, const std::uint8_t* png, std::size_t png_size,
                    const std::uint8_t* first_idat);

#endif

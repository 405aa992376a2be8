#include "picture/png_chunks.h"

bool ReadPngChunk(const std::uint8_t* at, const std::uint8_t* end, PngChunk* chunk) {
  const std::size_t left = static_cast<std::size_t>(end - at);
  if (left < 8) return false;
  chunk->length = ReadBe32(at);
  chunk->type = ReadBe32(at + 4);
  chunk->data = at + 8;
  const std::size_t room = left - 8;  // for the data and the CRC
  chunk->whole = room >= 4 && chunk->length <= room - 4;
  chunk->data_end = chunk->data + (chunk->length < room ? chunk->length : room);
  return true;
}

namespace {

// The current piece of an IDAT stream, [source->next, source->end), is used
// up: when it was the data of a whole chunk, its CRC follows and then the
// next chunk. An IDAT continues the stream (an empty one is passed over);
// anything else ends it for good. `context` holds the end of the PNG data.
bool NextIdatPiece(ByteSource* source) {
  const auto* png_end = static_cast<const std::uint8_t*>(source->context);
  for (;;) {
    PngChunk chunk;
    if (png_end - source->end < 4 || !ReadPngChunk(source->end + 4, png_end, &chunk) ||
        chunk.type != kPngChunkIDAT) {
      source->more = nullptr;
      return false;
    }
    source->next = chunk.data;
    source->end = chunk.data_end;
    if (source->next != source->end) return true;
  }
}

}  // namespace

void OpenIdatStream(ByteSource* source, const std::uint8_t* png, std::size_t png_size,
                    const std::uint8_t* first_idat) {
  *source = ByteSource{};
  PngChunk chunk;
  if (png == nullptr || first_idat == nullptr || first_idat < png ||
      static_cast<std::size_t>(first_idat - png) > png_size ||
      !ReadPngChunk(first_idat, png + png_size, &chunk)) {
    return;  // no bytes, no more pieces
  }
  source->next = chunk.data;
  source->end = chunk.data_end;
  source->more = NextIdatPiece;
  source->context = png + png_size;
}

// Inflates arbitrary bytes as the image data of a PNG. The input is
//
//   2 bytes  raw size, little-endian: below 64K, twice the window and room
//            for the largest stored block, so every path of the inflater is
//            within reach, and small enough for a fresh exact-size block
//            each run to cost little
//   1 byte   low 2 bits: number of extra IDAT chunks (0..3); bit 2: the last
//            chunk's length field claims 1000 bytes more than there are, and
//            the PNG ends with its data (no CRC, no IEND)
//   2 bytes  per extra chunk, little-endian: where the stream is cut
//   the rest the zlib stream
//
// The PNG and the raw buffer are heap blocks of exactly their size, so any
// read or write outside them is caught. Whatever the bytes, the inflater
// returns, writes at most the raw size and leaves a status and a reason that
// match.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "picture/inflate.h"
#include "picture/png_decoder.h"

namespace {

void Put32(std::vector<std::uint8_t>* png, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) png->push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::uint32_t raw_size = data[0] | data[1] << 8;
  const int extra_chunks = data[2] & 3;
  const bool lying_length = (data[2] & 4) != 0;
  std::size_t at = 3;
  if (size < at + 2 * extra_chunks) return 0;
  std::vector<std::size_t> cuts;
  for (int i = 0; i < extra_chunks; ++i, at += 2) cuts.push_back(data[at] | data[at + 1] << 8);
  const std::uint8_t* stream = data + at;
  const std::size_t stream_size = size - at;
  for (std::size_t& cut : cuts) cut = stream_size > 0 ? cut % (stream_size + 1) : 0;
  std::sort(cuts.begin(), cuts.end());
  cuts.push_back(stream_size);

  std::vector<std::uint8_t> chunks;
  std::size_t from = 0;
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    const bool last = i + 1 == cuts.size();
    const std::size_t length = cuts[i] - from;
    Put32(&chunks, static_cast<std::uint32_t>(length + (last && lying_length ? 1000 : 0)));
    chunks.insert(chunks.end(), {'I', 'D', 'A', 'T'});
    chunks.insert(chunks.end(), stream + from, stream + cuts[i]);
    if (!(last && lying_length)) Put32(&chunks, 0);
    from = cuts[i];
  }
  if (!lying_length) {
    Put32(&chunks, 0);
    chunks.insert(chunks.end(), {'I', 'E', 'N', 'D'});
    Put32(&chunks, 0);
  }

  std::unique_ptr<std::uint8_t[]> source(new std::uint8_t[chunks.size()]);
  std::memcpy(source.get(), chunks.data(), chunks.size());
  std::unique_ptr<std::uint8_t[]> raw(new std::uint8_t[raw_size]);

  PngDecoder png{};
  png.source = source.get();
  png.source_size = static_cast<std::uint32_t>(chunks.size());
  png.first_idat = source.get();
  png.raw = raw.get();
  png.raw_size = raw_size;
  std::uint32_t written = 0xFFFFFFFF;
  const bool ok = PngInflate(&png, &written);
  if (written > raw_size) std::abort();
  if (ok != (png.status == kPngOk) || ok != (png.inflate_status == kInflateOk)) std::abort();
  if (!ok && png.status != kPngInflateFailed) std::abort();
  if (png.inflate_status < kInflateDistanceTooFar || png.inflate_status > kInflateOk) std::abort();
  return 0;
}

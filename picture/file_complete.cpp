// The completeness check: the kind from the first bytes, then a walk of that
// kind's structure. JPEG has a file of its own (picture/jpeg_complete.cpp);
// the others are short enough to stand together here. Every length read from
// the file is compared with what is left of it before it is used, in 64 bits
// where a sum could pass 32.

#include "picture/file_complete.h"

#include <cstdlib>
#include <cstring>

#include "picture/inflate.h"
#include "picture/jpeg_complete.h"
#include "picture/png_decoder.h"

namespace {

std::uint32_t Little16(const std::uint8_t* p) { return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8); }

std::uint32_t Little32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

std::uint64_t Little64(const std::uint8_t* p) {
  return std::uint64_t{Little32(p)} | (std::uint64_t{Little32(p + 4)} << 32);
}

std::uint32_t Big32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

bool StartsWith(const std::uint8_t* bytes, std::size_t size, const void* magic, std::size_t length) {
  return size >= length && std::memcmp(bytes, magic, length) == 0;
}

FileCheck Complete() { return MakeFileCheck(FileProblem::kNone, 0); }

// ---------------------------------------------------------------------------
// GIF. A 6-byte signature, the logical screen descriptor (7 bytes: width,
// height, flags, background, aspect; flag 0x80 announces a global colour
// table of 3 x 2^(1 + flags & 7) bytes), then blocks up to the trailer 0x3B:
//   0x21  an extension: a label byte, then data sub-blocks
//   0x2C  an image: a 9-byte descriptor (its flags, last byte, announce a
//         local colour table as above), the LZW minimum code size, then the
//         LZW data in sub-blocks
// Sub-blocks are a length byte and that many bytes; a length 0 ends them.

constexpr std::uint8_t kGifExtension = 0x21;
constexpr std::uint8_t kGifImage = 0x2C;
constexpr std::uint8_t kGifTrailer = 0x3B;

std::size_t GifColourTableSize(std::uint8_t flags) {
  return (flags & 0x80) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
}

// The codes of an image's LZW data, read least significant bit first. The
// table starts with 2^m literal codes, the clear code 2^m and the end code
// 2^m + 1, codes being m + 1 bits wide; each code after the first since a
// clear adds an entry, until 4096, and the width grows by one bit when the
// next free entry no longer fits, up to 12 bits. A code may name an entry
// that exists, or the very next one (the string just decoded plus its own
// first byte), but no entry further on. Whether the end code comes, or the
// pixels add up, is not checked: decoders do without both.
struct GifLzw {
  unsigned clear;
  unsigned width;
  unsigned next;        // the next free entry
  bool have_previous;   // a code since the last clear, to make the next entry from
  bool ended;           // the end code was read: the rest is not looked at
  bool bad;
  std::uint32_t bits;
  unsigned count;
};

void StartGifLzw(GifLzw* lzw, unsigned minimum_size) {
  *lzw = GifLzw{};
  lzw->clear = 1u << minimum_size;
  lzw->width = minimum_size + 1;
  lzw->next = lzw->clear + 2;
}

void TakeGifCode(GifLzw* lzw, unsigned code) {
  if (code == lzw->clear) {
    lzw->width = 0;
    while ((1u << lzw->width) <= lzw->clear) ++lzw->width;  // m + 1
    lzw->next = lzw->clear + 2;
    lzw->have_previous = false;
    return;
  }
  if (code == lzw->clear + 1) {
    lzw->ended = true;
    return;
  }
  if (code > lzw->next || (code == lzw->next && !lzw->have_previous)) {
    lzw->bad = true;
    return;
  }
  if (lzw->have_previous && lzw->next < 4096) {
    ++lzw->next;
    if (lzw->next == (1u << lzw->width) && lzw->width < 12) ++lzw->width;
  }
  lzw->have_previous = true;
}

void FeedGifLzw(GifLzw* lzw, const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size && !lzw->ended && !lzw->bad; ++i) {
    lzw->bits |= std::uint32_t{data[i]} << lzw->count;
    lzw->count += 8;
    while (lzw->count >= lzw->width && !lzw->ended && !lzw->bad) {
      const unsigned code = lzw->bits & ((1u << lzw->width) - 1);
      lzw->bits >>= lzw->width;
      lzw->count -= lzw->width;
      TakeGifCode(lzw, code);
    }
  }
}

// Passes the sub-blocks at bytes[*at], giving their data to `lzw` if not
// null. False when the file ends before the terminating 0.
bool SkipGifSubBlocks(const std::uint8_t* bytes, std::size_t size, std::size_t* at, GifLzw* lzw) {
  for (;;) {
    if (*at >= size) return false;
    const std::size_t length = bytes[(*at)++];
    if (length == 0) return true;
    if (size - *at < length) return false;
    if (lzw != nullptr) FeedGifLzw(lzw, bytes + *at, length);
    *at += length;
  }
}

FileCheck CheckGif(const std::uint8_t* bytes, std::size_t size) {
  if (size < 13) return MakeFileCheck(FileProblem::kGifHeaderCut, 0);
  std::size_t at = 13 + GifColourTableSize(bytes[10]);
  if (at > size) return MakeFileCheck(FileProblem::kGifHeaderCut, 13);
  bool image_seen = false;
  for (;;) {
    if (at >= size) return MakeFileCheck(FileProblem::kGifNoTrailer, at);
    const std::size_t block = at;
    switch (bytes[at++]) {
      case kGifTrailer:
        if (!image_seen) return MakeFileCheck(FileProblem::kGifNoImage, block);
        return Complete();
      case kGifExtension:
        if (at >= size) return MakeFileCheck(FileProblem::kGifBlockCut, block);
        ++at;  // the label
        if (!SkipGifSubBlocks(bytes, size, &at, nullptr)) {
          return MakeFileCheck(FileProblem::kGifBlockCut, block);
        }
        break;
      case kGifImage: {
        if (size - at < 9) return MakeFileCheck(FileProblem::kGifBlockCut, block);
        const std::size_t table = GifColourTableSize(bytes[at + 8]);
        at += 9;
        if (size - at < table + 1) return MakeFileCheck(FileProblem::kGifBlockCut, block);
        at += table;
        const unsigned minimum_size = bytes[at++];
        if (minimum_size < 1 || minimum_size > 8) {
          return MakeFileCheck(FileProblem::kGifBadCodeSize, block);
        }
        GifLzw lzw;
        StartGifLzw(&lzw, minimum_size);
        const std::size_t data = at;
        if (!SkipGifSubBlocks(bytes, size, &at, &lzw)) {
          return MakeFileCheck(FileProblem::kGifBlockCut, block);
        }
        if (lzw.bad) return MakeFileCheck(FileProblem::kGifBadCode, data);
        image_seen = true;
        break;
      }
      default:
        return MakeFileCheck(FileProblem::kGifBadBlock, block);
    }
  }
}

// ---------------------------------------------------------------------------
// BMP. A 14-byte file header ("BM", file size, two reserved words, the
// offset of the pixels), then a bitmap header whose first 4 bytes give its
// size: 12 for the core header (16-bit width and height, planes, bit count),
// 40 and more for the info header and its extensions (32-bit width and
// height, a negative height for top-down rows, planes, bit count,
// compression, image size, two resolutions, colours used, colours
// important). A 40-byte header with bit fields is followed by 3 masks (4
// with alpha); then comes the colour table of pictures of up to 8 bits (3
// bytes an entry after a core header, 4 otherwise).

constexpr std::uint32_t kBmpFileHeader = 14;

enum BmpCompression : std::uint32_t {
  kBmpRgb = 0,
  kBmpRle8 = 1,
  kBmpRle4 = 2,
  kBmpBitFields = 3,
  kBmpJpeg = 4,
  kBmpPng = 5,
  kBmpAlphaBitFields = 6,
};

bool KnownBmpHeaderSize(std::uint32_t size) {
  switch (size) {
    case 12: case 40: case 52: case 56: case 108: case 124:
      return true;
    default:
      return false;
  }
}

// The bytes of pixel data a header announces, or false when its fields do
// not describe a picture.
bool BmpPixelBytes(std::int64_t width, std::int64_t height, std::uint32_t bits,
                   std::uint32_t compression, std::uint32_t image_size, std::uint64_t* bytes) {
  if (width <= 0 || height == 0) return false;
  switch (compression) {
    case kBmpRgb:
    case kBmpBitFields:
    case kBmpAlphaBitFields: {
      if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
      if (compression != kBmpRgb && bits != 16 && bits != 32) return false;
      const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
      const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
      // Under 2^33 x 2^31: no overflow, nor once the offset (under 2^32) is added.
      *bytes = stride * rows;
      return true;
    }
    case kBmpRle8:
    case kBmpRle4:
      if (bits != (compression == kBmpRle8 ? 8u : 4u)) return false;
      [[fallthrough]];
    case kBmpJpeg:
    case kBmpPng:
      // The size of compressed data is the image size; a writer that left it
      // 0 leaves only the offset to check.
      *bytes = image_size != 0 ? image_size : 1;
      return true;
    default:
      return false;
  }
}

FileCheck CheckBmp(const std::uint8_t* bytes, std::size_t size) {
  if (size < kBmpFileHeader + 4) return MakeFileCheck(FileProblem::kBmpHeaderCut, 0);
  const std::uint32_t header_size = Little32(bytes + kBmpFileHeader);
  if (!KnownBmpHeaderSize(header_size)) return MakeFileCheck(FileProblem::kUnknownKind, 0);
  if (size < kBmpFileHeader + header_size) return MakeFileCheck(FileProblem::kBmpHeaderCut, 0);
  const std::uint8_t* header = bytes + kBmpFileHeader;
  const std::uint32_t pixels_at = Little32(bytes + 10);

  std::int64_t width, height;
  std::uint32_t planes, bits, compression = kBmpRgb, image_size = 0, colours_used = 0;
  std::uint64_t entry_size = 4;
  if (header_size == 12) {
    width = Little16(header + 4);
    height = Little16(header + 6);
    planes = Little16(header + 8);
    bits = Little16(header + 10);
    entry_size = 3;
  } else {
    width = static_cast<std::int32_t>(Little32(header + 4));
    height = static_cast<std::int32_t>(Little32(header + 8));
    planes = Little16(header + 12);
    bits = Little16(header + 14);
    compression = Little32(header + 16);
    image_size = Little32(header + 20);
    colours_used = Little32(header + 32);
  }
  std::uint64_t pixel_bytes = 0;
  if (planes != 1 || !BmpPixelBytes(width, height, bits, compression, image_size, &pixel_bytes)) {
    return MakeFileCheck(FileProblem::kBmpBadHeader, kBmpFileHeader);
  }

  std::uint64_t table_at = kBmpFileHeader + header_size;
  if (header_size == 40 && compression == kBmpBitFields) table_at += 12;
  if (header_size == 40 && compression == kBmpAlphaBitFields) table_at += 16;
  std::uint64_t entries = 0;
  if (bits <= 8) {
    const std::uint64_t full = std::uint64_t{1} << bits;
    if (colours_used > full) return MakeFileCheck(FileProblem::kBmpBadHeader, kBmpFileHeader);
    entries = colours_used != 0 ? colours_used : full;
  }
  // The pixels may not start inside the headers or the masks.
  if (pixels_at < table_at) return MakeFileCheck(FileProblem::kBmpBadHeader, 10);
  // What runs past the end may start past it too: the offset is then the end.
  if (table_at + entries * entry_size > size) {
    return MakeFileCheck(FileProblem::kBmpPaletteOutside,
                         table_at < size ? static_cast<std::size_t>(table_at) : size);
  }
  if (pixels_at + pixel_bytes > size) {
    return MakeFileCheck(FileProblem::kBmpPixelsOutside, pixels_at < size ? pixels_at : size);
  }
  return Complete();
}

// ---------------------------------------------------------------------------
// PNG. The chunks up to IEND must all be whole (png_chunks.h has their
// layout); then our decoder decodes the picture, as the player would, from
// the bytes up to IEND's end, so that nothing after IEND counts.

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint32_t kPngIend = 0x49454E44;  // "IEND"

FileCheck PngRefused(const PngDecoder& png) {
  FileCheck check = MakeFileCheck(FileProblem::kPngRefused, 0);
  check.png_status = png.status;
  if (png.status == kPngOutOfMemory) {
    check.completeness = Completeness::kNotChecked;
    check.reason = FileProblem::kOutOfMemory;
  } else if (png.status == kPngInflateFailed && png.inflate_status == kInflateInputEnded) {
    check.completeness = Completeness::kCutShort;
  }
  return check;
}

FileCheck DecodePng(const std::uint8_t* bytes, std::size_t size) {
  PngDecoder png;
  PngInit(&png);
  if (!PngOpenMemory(&png, bytes, size)) return PngRefused(png);
  if (!PngDecode(&png)) {
    const FileCheck refused = PngRefused(png);
    PngRelease(&png);
    return refused;
  }
  PngOutputLayout layout;
  if (!PngGetOutputLayout(&png, &layout)) {
    png.status = kPngTooLarge;
    const FileCheck refused = PngRefused(png);
    PngRelease(&png);
    return refused;
  }
  // Both sizes were checked against the decoder's limits.
  const std::size_t pixels_size = layout.stride * png.height;
  auto* pixels = static_cast<std::uint8_t*>(std::malloc(pixels_size));
  if (pixels == nullptr) png.status = kPngOutOfMemory;
  const bool converted = pixels != nullptr && PngConvert(&png, pixels, pixels_size);
  std::free(pixels);
  const FileCheck check = converted ? Complete() : PngRefused(png);
  PngRelease(&png);
  return check;
}

FileCheck CheckPng(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = sizeof kPngSignature;
  for (;;) {
    if (at == size) return MakeFileCheck(FileProblem::kPngNoEnd, at);
    if (size - at < 12) return MakeFileCheck(FileProblem::kPngChunkCut, at);
    const std::uint32_t length = Big32(bytes + at);
    if (length > size - at - 12) return MakeFileCheck(FileProblem::kPngChunkCut, at);
    const std::uint32_t type = Big32(bytes + at + 4);
    at += 12 + std::size_t{length};
    if (type == kPngIend) break;
  }
  return DecodePng(bytes, at);
}

// ---------------------------------------------------------------------------
// RIFF. "RIFF", the size of what follows (4 bytes, little-endian), the form
// ("WAVE", "AVI "), then chunks: a 4-letter id, a 4-byte size, the data and
// a pad byte after data of odd size. The RIFF size counts the form and the
// chunks, pads included; writers that leave out the pad of the last chunk
// still count it, so the file may be one byte shorter then.

FileCheck CheckRiff(const std::uint8_t* bytes, std::size_t size) {
  if (size < 12) return MakeFileCheck(FileProblem::kRiffSizeBeyondFile, 0);
  const std::uint64_t riff_size = Little32(bytes + 4);
  if (riff_size < 4) return MakeFileCheck(FileProblem::kRiffBadSize, 4);
  const std::uint64_t riff_end = 8 + riff_size;
  if (riff_end > std::uint64_t{size} + 1) return MakeFileCheck(FileProblem::kRiffSizeBeyondFile, 4);
  const std::uint64_t end = riff_end < size ? riff_end : size;
  const bool wave = std::memcmp(bytes + 8, "WAVE", 4) == 0;
  bool format = false, data = false;
  std::uint64_t at = 12;
  while (at + 8 <= end) {
    const std::uint8_t* chunk = bytes + at;
    const std::uint64_t chunk_size = Little32(chunk + 4);
    const std::uint64_t data_end = at + 8 + chunk_size;
    if (data_end > size) return MakeFileCheck(FileProblem::kRiffChunkCut, static_cast<std::size_t>(at));
    if (data_end > riff_end) {
      return MakeFileCheck(FileProblem::kRiffChunkOutside, static_cast<std::size_t>(at));
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) format = true;
    if (std::memcmp(chunk, "data", 4) == 0) data = true;
    at = data_end + (chunk_size & 1);
  }
  // A RIFF one byte past the file is fine only for the pad of its last chunk.
  if (riff_end > size && at != riff_end) return MakeFileCheck(FileProblem::kRiffSizeBeyondFile, 4);
  if (wave && (!format || !data)) return MakeFileCheck(FileProblem::kWaveNoData, 12);
  return Complete();
}

// ---------------------------------------------------------------------------
// ASF. Objects are a 16-byte GUID and an 8-byte size that counts the whole
// object. The file starts with the header object: after its GUID and size,
// the number of objects it holds (4 bytes) and two reserved bytes, then
// those objects, among them the file properties object: its file ID (a
// GUID) at 24, then the size of the whole file at 40, ..., its flags at 88,
// where bit 0 (broadcast) says the file size is not known.

constexpr std::uint8_t kAsfHeaderGuid[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                             0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr std::uint8_t kAsfFilePropertiesGuid[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9,
                                                     0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0,
                                                     0x0C, 0x20, 0x53, 0x65};
constexpr std::uint64_t kAsfHeaderFields = 30;
constexpr std::uint64_t kAsfObjectHeader = 24;
constexpr std::uint64_t kAsfFileSizeAt = 40;
constexpr std::uint64_t kAsfFlagsAt = 88;
constexpr std::uint32_t kAsfBroadcast = 1;

FileCheck CheckAsf(const std::uint8_t* bytes, std::size_t size) {
  if (size < kAsfHeaderFields) return MakeFileCheck(FileProblem::kAsfHeaderCut, 0);
  const std::uint64_t header_size = Little64(bytes + 16);
  if (header_size < kAsfHeaderFields) return MakeFileCheck(FileProblem::kAsfBadObject, 0);
  if (header_size > size) return MakeFileCheck(FileProblem::kAsfHeaderCut, 0);
  bool properties = false;
  std::uint64_t at = kAsfHeaderFields;
  while (header_size - at >= kAsfObjectHeader) {
    const std::uint8_t* object = bytes + at;
    const std::uint64_t object_size = Little64(object + 16);
    if (object_size < kAsfObjectHeader || object_size > header_size - at) {
      return MakeFileCheck(FileProblem::kAsfBadObject, static_cast<std::size_t>(at));
    }
    if (std::memcmp(object, kAsfFilePropertiesGuid, 16) == 0) {
      if (object_size < kAsfFlagsAt + 4) {
        return MakeFileCheck(FileProblem::kAsfBadObject, static_cast<std::size_t>(at));
      }
      properties = true;
      const std::uint64_t file_size = Little64(object + kAsfFileSizeAt);
      const std::uint32_t flags = Little32(object + kAsfFlagsAt);
      if ((flags & kAsfBroadcast) == 0 && file_size > size) {
        return MakeFileCheck(FileProblem::kAsfSizeBeyondFile, static_cast<std::size_t>(at));
      }
    }
    at += object_size;
  }
  if (!properties) return MakeFileCheck(FileProblem::kAsfNoFileProperties, 0);
  return Complete();
}

// ---------------------------------------------------------------------------
// MP3. An ID3v2 tag is "ID3", a 2-byte version, a flags byte (0x10: a 10-byte
// footer follows the tag) and the size of what follows the 10-byte header
// in four 7-bit bytes, high first ("syncsafe": no byte has its top bit set).
// The audio is MPEG audio frames. A frame header is 4 bytes: 11 bits of
// sync, the version (2 bits: 2.5, reserved, 2, 1), the layer (2 bits:
// reserved, III, II, I), a CRC bit; then the bit rate index (4 bits), the
// sample rate index (2 bits) and the padding bit; the rest does not change
// the frame's length.

constexpr std::uint8_t kId3[3] = {'I', 'D', '3'};
constexpr std::size_t kId3Header = 10;
constexpr std::uint8_t kId3Footer = 0x10;

// Bit rates in kbit/s by bit rate index (1 to 14; 0 is "free", 15 is not
// allowed): MPEG-1 layers I, II, III, then MPEG-2 and 2.5 layer I, and
// layers II and III.
constexpr std::uint16_t kMpegBitRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
// Sample rates by index (0 to 2) for MPEG-1; MPEG-2 halves them, 2.5 quarters them.
constexpr std::uint32_t kMpegSampleRates[3] = {44100, 48000, 32000};

// The length in bytes of the frame whose header is `header`, 0 for a
// free-format frame (no bit rate stated); false for reserved fields.
bool MpegFrameLength(const std::uint8_t* header, std::uint32_t* length) {
  const unsigned version = (header[1] >> 3) & 3;  // 0: 2.5, 1: reserved, 2: 2, 3: 1
  const unsigned layer = (header[1] >> 1) & 3;    // 0: reserved, 1: III, 2: II, 3: I
  const unsigned rate_index = header[2] >> 4;
  const unsigned sample_index = (header[2] >> 2) & 3;
  const unsigned padding = (header[2] >> 1) & 1;
  if (version == 1 || layer == 0 || rate_index == 15 || sample_index == 3) return false;
  const bool mpeg1 = version == 3;
  const unsigned table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const std::uint32_t bit_rate = std::uint32_t{kMpegBitRates[table][rate_index]} * 1000;
  const std::uint32_t sample_rate = kMpegSampleRates[sample_index] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  if (layer == 3) {
    *length = (12 * bit_rate / sample_rate + padding) * 4;  // layer I: slots of 4 bytes
  } else {
    // 1152 samples a frame, 576 for layer III outside MPEG-1.
    const std::uint32_t per_bit = (layer == 1 && !mpeg1) ? 72 : 144;
    *length = per_bit * bit_rate / sample_rate + padding;
  }
  return true;
}

// The MPEG audio frame that must start at bytes[at]: whole, or at least its
// header when it is free-format.
FileCheck CheckMpegFrame(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
  const std::size_t left = size - at;
  if (left == 0) return MakeFileCheck(FileProblem::kMpegFrameCut, at);
  // A further tag cut before its third letter is a cut file, not a wrong byte.
  if (left < sizeof kId3 && std::memcmp(bytes + at, kId3, left) == 0) {
    return MakeFileCheck(FileProblem::kId3TagCut, at);
  }
  if (bytes[at] != 0xFF) return MakeFileCheck(FileProblem::kMpegNoFrame, at);
  if (left < 2) return MakeFileCheck(FileProblem::kMpegFrameCut, at);
  if ((bytes[at + 1] & 0xE0) != 0xE0) return MakeFileCheck(FileProblem::kMpegNoFrame, at);
  if (left < 4) return MakeFileCheck(FileProblem::kMpegFrameCut, at);
  std::uint32_t length = 0;
  if (!MpegFrameLength(bytes + at, &length)) {
    return MakeFileCheck(FileProblem::kMpegBadFrameHeader, at);
  }
  if (length > left) return MakeFileCheck(FileProblem::kMpegFrameCut, at);
  return Complete();
}

// One ID3v2 tag or more, zero padding after them, then a frame.
FileCheck CheckId3(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = 0;
  while (size - at >= sizeof kId3 && std::memcmp(bytes + at, kId3, sizeof kId3) == 0) {
    if (size - at < kId3Header) return MakeFileCheck(FileProblem::kId3TagCut, at);
    const std::uint8_t* tag = bytes + at;
    if (((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80) != 0) {
      return MakeFileCheck(FileProblem::kId3BadSize, at);
    }
    const std::size_t tag_size = kId3Header + ((std::size_t{tag[6]} << 21) | (std::size_t{tag[7]} << 14) |
                                               (std::size_t{tag[8]} << 7) | tag[9]) +
                                 ((tag[5] & kId3Footer) != 0 ? kId3Header : 0);
    if (tag_size > size - at) return MakeFileCheck(FileProblem::kId3TagCut, at);
    at += tag_size;
    while (at < size && bytes[at] == 0) ++at;
  }
  return CheckMpegFrame(bytes, size, at);
}

// ---------------------------------------------------------------------------
// Kinds.

constexpr std::uint8_t kJpegStart[3] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kMpegPack[4] = {0x00, 0x00, 0x01, 0xBA};
constexpr std::uint8_t kMpegSequence[4] = {0x00, 0x00, 0x01, 0xB3};

bool IsMpegAudioFrame(const std::uint8_t* bytes, std::size_t size) {
  return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

}  // namespace

FileCheck CheckFileComplete(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr) size = 0;
  if (StartsWith(bytes, size, kJpegStart, 3)) return CheckJpegComplete(bytes, size);
  if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) {
    return CheckGif(bytes, size);
  }
  if (StartsWith(bytes, size, "BM", 2)) return CheckBmp(bytes, size);
  if (StartsWith(bytes, size, kPngSignature, 8)) return CheckPng(bytes, size);
  if (StartsWith(bytes, size, "RIFF", 4)) return CheckRiff(bytes, size);
  if (StartsWith(bytes, size, kAsfHeaderGuid, 16)) return CheckAsf(bytes, size);
  if (StartsWith(bytes, size, kId3, 3)) return CheckId3(bytes, size);
  if (IsMpegAudioFrame(bytes, size)) return CheckMpegFrame(bytes, size, 0);
  if (StartsWith(bytes, size, kMpegPack, 4) || StartsWith(bytes, size, kMpegSequence, 4)) {
    return MakeFileCheck(FileProblem::kNoDeclaredSize, 0);
  }
  return MakeFileCheck(FileProblem::kUnknownKind, 0);
}

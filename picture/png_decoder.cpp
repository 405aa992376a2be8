// PNG decoding: chunk check, raw size, unfiltering, Adam7 and row conversion.
//
// A PNG file is an 8-byte signature followed by chunks (png_chunks.h: a
// 4-byte big-endian data length, a 4-byte type, the data and a 4-byte CRC),
// each read through the one chunk reader that the inflater uses too. The first chunk is
// IHDR (width, height, bit depth, colour type, compression, filter and
// interlace methods in its first 13 bytes); the image data is a zlib stream
// spread over IDAT chunks. The inflated data is a sequence of rows, each a
// filter type byte followed by the row's samples packed most significant bit
// first; an interlaced (Adam7) image stores seven reduced images one after
// the other, each with its own rows and filters.
//
// The output is a top-down bitmap in a format a device-independent bitmap
// takes: 1, 4 or 8 bits per pixel with a colour table, or 24 (B, G, R) and
// 32 (B, G, R, A) bits. Rows are padded to a multiple of 4 bytes.

#include "picture/png_decoder.h"

#include <cstdlib>
#include <cstring>

#include "picture/png_chunks.h"

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Bit 5 of a type's first byte (a lower-case first letter) marks a chunk
// that a decoder may ignore; any other chunk it does not know is one it must
// not pass over.
constexpr std::uint32_t kAncillaryBit = 0x20000000;

constexpr std::uint32_t kHeaderDataSize = 13;

// ---------------------------------------------------------------------------
// Row converters: one unfiltered row of `pixels` pixels in, one bitmap row
// out. Each handles a single format, so that nothing in the pixel loops asks
// what the format is.

using RowConverter = void (*)(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels);

void CopyRow1(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  std::memcpy(out, in, (std::size_t{pixels} + 7) / 8);
}

void CopyRow4(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  std::memcpy(out, in, (std::size_t{pixels} + 1) / 2);
}

void CopyRow8(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  std::memcpy(out, in, pixels);
}

// Four 2-bit samples a byte become two bytes of two 4-bit samples each, of
// the same values: 0b aabbccdd -> 0b 00aa00bb, 0b 00cc00dd.
void WidenRow2To4(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  const std::size_t out_bytes = (std::size_t{pixels} + 1) / 2;
  for (std::size_t i = 0; i < out_bytes; ++i) {
    const unsigned b = in[i / 2];
    const unsigned pair = (i & 1) ? (b & 0x0F) : (b >> 4);  // two 2-bit samples
    out[i] = static_cast<std::uint8_t>(((pair & 0x0C) << 2) | (pair & 0x03));
  }
}

// The first byte of every two: the high byte of a 16-bit grey sample, or the
// grey of an 8-bit grey and alpha pair.
void KeepByte0Of2(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i) out[i] = in[2 * std::size_t{i}];
}

// The high byte of the grey of a 16-bit grey and alpha pair.
void KeepByte0Of4(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i) out[i] = in[4 * std::size_t{i}];
}

void RgbToBgr(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i, in += 3, out += 3) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
  }
}

void Rgb16ToBgr(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i, in += 6, out += 3) {
    out[0] = in[4];
    out[1] = in[2];
    out[2] = in[0];
  }
}

void RgbaToBgra(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i, in += 4, out += 4) {
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    out[3] = in[3];
  }
}

void Rgba16ToBgra(const std::uint8_t* in, std::uint8_t* out, std::uint32_t pixels) {
  for (std::uint32_t i = 0; i < pixels; ++i, in += 8, out += 4) {
    out[0] = in[4];
    out[1] = in[2];
    out[2] = in[0];
    out[3] = in[6];
  }
}

// Every colour-type and depth pair that PNG allows, with what it becomes.
struct PngFormat {
  std::uint8_t colour_type;
  std::uint8_t bit_depth;
  std::uint8_t channels;
  std::uint8_t output_bits;     // bits per pixel of the bitmap
  std::uint16_t grey_entries;   // size of the grey colour table; 0 for none
  RowConverter convert;
};

constexpr PngFormat kFormats[] = {
    {0, 1, 1, 1, 2, CopyRow1},
    {0, 2, 1, 4, 4, WidenRow2To4},
    {0, 4, 1, 4, 16, CopyRow4},
    {0, 8, 1, 8, 256, CopyRow8},
    {0, 16, 1, 8, 256, KeepByte0Of2},
    {2, 8, 3, 24, 0, RgbToBgr},
    {2, 16, 3, 24, 0, Rgb16ToBgr},
    {3, 1, 1, 1, 0, CopyRow1},
    {3, 2, 1, 4, 0, WidenRow2To4},
    {3, 4, 1, 4, 0, CopyRow4},
    {3, 8, 1, 8, 0, CopyRow8},
    {4, 8, 2, 8, 256, KeepByte0Of2},
    {4, 16, 2, 8, 256, KeepByte0Of4},
    {6, 8, 4, 32, 0, RgbaToBgra},
    {6, 16, 4, 32, 0, Rgba16ToBgra},
};

constexpr std::uint8_t kColourTypePalette = 3;

const PngFormat* FindFormat(std::uint8_t colour_type, std::uint8_t bit_depth) {
  for (const PngFormat& format : kFormats) {
    if (format.colour_type == colour_type && format.bit_depth == bit_depth) return &format;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Sizes, all in 64 bits: a width of up to 2^32 - 1 pixels of 64 bits each
// still fits.

std::uint64_t RowBytes(std::uint64_t pixels, unsigned bits_per_pixel) {
  return (pixels * bits_per_pixel + 7) / 8;
}

std::uint64_t Stride(std::uint64_t width, unsigned output_bits) {
  return (width * output_bits + 31) / 32 * 4;
}

// Adam7 passes: where each pass's first pixel lies and how far apart its
// pixels and rows are.
struct Adam7Pass {
  std::uint8_t x0, y0, dx, dy;
};
constexpr Adam7Pass kAdam7[7] = {
    {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
    {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
};

// Pixels of an image's width (or rows of its height) that a pass holds.
std::uint32_t PassExtent(std::uint32_t size, unsigned start, unsigned step) {
  return size > start ? (size - start + step - 1) / step : 0;
}

std::uint64_t RawSize(const PngDecoder* png, unsigned bits_per_pixel) {
  if (png->interlace_method == 0) {
    return std::uint64_t{png->height} * (1 + RowBytes(png->width, bits_per_pixel));
  }
  std::uint64_t total = 0;
  for (const Adam7Pass& pass : kAdam7) {
    const std::uint32_t columns = PassExtent(png->width, pass.x0, pass.dx);
    const std::uint32_t rows = PassExtent(png->height, pass.y0, pass.dy);
    if (columns == 0 || rows == 0) continue;  // an empty pass has no filter bytes either
    total += std::uint64_t{rows} * (1 + RowBytes(columns, bits_per_pixel));
  }
  return total;
}

// ---------------------------------------------------------------------------
// Unfiltering. Each filter predicts a byte from the byte `bpp` to its left
// (a), the byte above (b) and the byte above that one's left (c); bytes left
// of the row's start count as zero, and so does the row above the first row
// of an image or pass (the caller passes a zeroed row). Arithmetic is modulo
// 256, except where noted.

enum FilterType : std::uint8_t { kFilterNone, kFilterSub, kFilterUp, kFilterAverage, kFilterPaeth };

void UnfilterSub(const std::uint8_t* in, std::uint8_t* out, std::size_t size, unsigned bpp) {
  for (std::size_t i = 0; i < size && i < bpp; ++i) out[i] = in[i];
  for (std::size_t i = bpp; i < size; ++i) out[i] = static_cast<std::uint8_t>(in[i] + out[i - bpp]);
}

void UnfilterUp(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
}

// The sum of left and above takes 9 bits before it is halved.
void UnfilterAverage(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                     std::size_t size, unsigned bpp) {
  for (std::size_t i = 0; i < size && i < bpp; ++i) {
    out[i] = static_cast<std::uint8_t>(in[i] + (above[i] >> 1));
  }
  for (std::size_t i = bpp; i < size; ++i) {
    const unsigned sum = unsigned{out[i - bpp]} + unsigned{above[i]};
    out[i] = static_cast<std::uint8_t>(in[i] + (sum >> 1));
  }
}

// Of a, b and c, the one closest to p = a + b - c; ties go to a, then b.
std::uint8_t PaethPredictor(int a, int b, int c) {
  const int pa = b > c ? b - c : c - b;                      // |p - a|
  const int pb = a > c ? a - c : c - a;                      // |p - b|
  const int pc = (a + b - 2 * c) < 0 ? 2 * c - a - b : a + b - 2 * c;  // |p - c|
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  if (pb <= pc) return static_cast<std::uint8_t>(b);
  return static_cast<std::uint8_t>(c);
}

void UnfilterPaeth(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                   std::size_t size, unsigned bpp) {
  // With a and c zero, Paeth picks the byte above.
  for (std::size_t i = 0; i < size && i < bpp; ++i) {
    out[i] = static_cast<std::uint8_t>(in[i] + above[i]);
  }
  for (std::size_t i = bpp; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(in[i] + PaethPredictor(out[i - bpp], above[i], above[i - bpp]));
  }
}

// Reads one filtered row (its filter byte, then `size` bytes) and returns
// where its unfiltered bytes are: in place for None, else in `target`, which
// must not be `above`. Null for an unknown filter type.
const std::uint8_t* UnfilterRow(const std::uint8_t* row, const std::uint8_t* above,
                                std::uint8_t* target, std::size_t size, unsigned bpp) {
  const std::uint8_t* in = row + 1;
  switch (row[0]) {
    case kFilterNone:
      return in;
    case kFilterSub:
      UnfilterSub(in, target, size, bpp);
      return target;
    case kFilterUp:
      UnfilterUp(in, above, target, size);
      return target;
    case kFilterAverage:
      UnfilterAverage(in, above, target, size, bpp);
      return target;
    case kFilterPaeth:
      UnfilterPaeth(in, above, target, size, bpp);
      return target;
    default:
      return nullptr;
  }
}

// ---------------------------------------------------------------------------
// Adam7 scatter: the converted pixels of one pass row go to every dx-th
// column of their bitmap row, starting at x0. Sub-byte pixels are or-ed into
// a row that starts zeroed. One routine per output pixel size.

using PassScatter = void (*)(const std::uint8_t* in, std::uint8_t* row, std::uint32_t x0,
                             std::uint32_t dx, std::uint32_t pixels, unsigned bytes_per_pixel);

void Scatter1(const std::uint8_t* in, std::uint8_t* row, std::uint32_t x0, std::uint32_t dx,
              std::uint32_t pixels, unsigned) {
  std::uint32_t x = x0;
  for (std::uint32_t i = 0; i < pixels; ++i, x += dx) {
    const unsigned bit = (in[i >> 3] >> (7 - (i & 7))) & 1u;
    row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | (bit << (7 - (x & 7))));
  }
}

void Scatter4(const std::uint8_t* in, std::uint8_t* row, std::uint32_t x0, std::uint32_t dx,
              std::uint32_t pixels, unsigned) {
  std::uint32_t x = x0;
  for (std::uint32_t i = 0; i < pixels; ++i, x += dx) {
    const unsigned nibble = (in[i >> 1] >> ((i & 1) ? 0 : 4)) & 0x0Fu;
    row[x >> 1] = static_cast<std::uint8_t>(row[x >> 1] | (nibble << ((x & 1) ? 0 : 4)));
  }
}

void ScatterBytes(const std::uint8_t* in, std::uint8_t* row, std::uint32_t x0, std::uint32_t dx,
                  std::uint32_t pixels, unsigned bytes_per_pixel) {
  std::uint8_t* out = row + std::size_t{x0} * bytes_per_pixel;
  const std::size_t step = std::size_t{dx} * bytes_per_pixel;
  for (std::uint32_t i = 0; i < pixels; ++i, in += bytes_per_pixel, out += step) {
    std::memcpy(out, in, bytes_per_pixel);
  }
}

PassScatter ChooseScatter(unsigned output_bits) {
  switch (output_bits) {
    case 1:
      return Scatter1;
    case 4:
      return Scatter4;
    default:
      return ScatterBytes;
  }
}

// ---------------------------------------------------------------------------
// Conversion of a whole image.

// What stays the same for every row of one conversion.
struct ConvertPlan {
  RowConverter convert;
  unsigned bits_per_pixel;     // of the raw samples
  unsigned filter_bpp;         // bytes per pixel for filtering, at least 1
  unsigned output_bits;
  std::size_t stride;
  std::uint8_t* rows[2];       // current and previous unfiltered rows
};

// Bits past the last pixel of a row's last byte, for sub-byte output.
std::uint8_t TailMask(std::uint32_t width, unsigned output_bits) {
  const unsigned used = static_cast<unsigned>((std::uint64_t{width} * output_bits) % 8);
  return used == 0 ? 0xFF : static_cast<std::uint8_t>(0xFF << (8 - used));
}

// Walks the rows of one reduced image (the whole image when not interlaced)
// from `*raw`, handing each converted row to `emit`. Two buffers alternate:
// the row being unfiltered goes into one while the other holds the row above;
// once it is unfiltered, the row above is no longer needed and its buffer
// takes the converted row when the bitmap row is not its destination.
template <typename Emit>
PngStatus ConvertRows(ConvertPlan* plan, const std::uint8_t** raw, const std::uint8_t* raw_end,
                 std::uint32_t columns, std::uint32_t rows, Emit emit) {
  const std::size_t row_bytes = static_cast<std::size_t>(RowBytes(columns, plan->bits_per_pixel));
  int target = 0;
  std::memset(plan->rows[1], 0, row_bytes);  // the row above the first row
  const std::uint8_t* above = plan->rows[1];
  for (std::uint32_t y = 0; y < rows; ++y) {
    if (static_cast<std::size_t>(raw_end - *raw) < 1 + row_bytes) return kPngSizeMismatch;
    const std::uint8_t* row =
        UnfilterRow(*raw, above, plan->rows[target], row_bytes, plan->filter_bpp);
    if (row == nullptr) return kPngBadFilter;
    *raw += 1 + row_bytes;
    emit(y, row, plan->rows[target ^ 1]);
    if (row == plan->rows[target]) target ^= 1;
    above = row;
  }
  return kPngOk;
}

PngStatus ConvertProgressive(ConvertPlan* plan, const PngDecoder* png, std::uint8_t* pixels) {
  const std::size_t out_bytes = static_cast<std::size_t>(RowBytes(png->width, plan->output_bits));
  const std::uint8_t tail_mask = TailMask(png->width, plan->output_bits);
  const RowConverter convert = plan->convert;
  const std::size_t stride = plan->stride;
  const std::uint32_t width = png->width;
  const std::uint8_t* raw = png->raw;
  return ConvertRows(plan, &raw, png->raw + png->raw_size, png->width, png->height,
                     [&](std::uint32_t y, const std::uint8_t* row, std::uint8_t*) {
                       std::uint8_t* out = pixels + std::size_t{y} * stride;
                       convert(row, out, width);
                       out[out_bytes - 1] &= tail_mask;
                       std::memset(out + out_bytes, 0, stride - out_bytes);
                     });
}

PngStatus ConvertAdam7(ConvertPlan* plan, const PngDecoder* png, std::uint8_t* pixels) {
  // Every pass or-s or copies its pixels into place; what no pass reaches
  // (padding, bits past the last pixel) stays zero.
  std::memset(pixels, 0, std::size_t{png->height} * plan->stride);
  const PassScatter scatter = ChooseScatter(plan->output_bits);
  const unsigned out_bytes_per_pixel = plan->output_bits / 8;
  const RowConverter convert = plan->convert;
  const std::size_t stride = plan->stride;
  const std::uint8_t* raw = png->raw;
  const std::uint8_t* raw_end = png->raw + png->raw_size;
  for (const Adam7Pass& pass : kAdam7) {
    const std::uint32_t columns = PassExtent(png->width, pass.x0, pass.dx);
    const std::uint32_t rows = PassExtent(png->height, pass.y0, pass.dy);
    if (columns == 0 || rows == 0) continue;
    const PngStatus status = ConvertRows(
        plan, &raw, raw_end, columns, rows,
        [&](std::uint32_t y, const std::uint8_t* row, std::uint8_t* spare) {
          convert(row, spare, columns);
          std::uint8_t* out = pixels + (pass.y0 + std::size_t{y} * pass.dy) * stride;
          scatter(spare, out, pass.x0, pass.dx, columns, out_bytes_per_pixel);
        });
    if (status != kPngOk) return status;
  }
  return kPngOk;
}

bool Fail(PngDecoder* png, PngStatus status) {
  png->status = status;
  return false;
}

// The header check: signature, a complete IHDR first, the chunk walk and the
// IHDR's fields. Fills the record's header, palette and first IDAT fields.
PngStatus CheckHeader(PngDecoder* png) {
  const std::uint8_t* source = png->source;
  const std::size_t size = png->source_size;
  if (size <= 15 || std::memcmp(source, kSignature, sizeof kSignature) != 0) {
    return kPngNoSignature;
  }

  // The first chunk must be a whole IHDR with its 13 bytes of fields.
  const std::uint8_t* end = source + size;
  PngChunk chunk;
  if (!ReadPngChunk(source + 8, end, &chunk) || chunk.type != kPngChunkIHDR || !chunk.whole ||
      chunk.length < kHeaderDataSize) {
    return kPngNoHeader;
  }
  const std::uint8_t* header = chunk.data;
  png->header = header;
  png->width = ReadBe32(header);
  png->height = ReadBe32(header + 4);
  png->bit_depth = header[8];
  png->colour_type = header[9];
  png->interlace_method = header[12];
  if (png->width == 0 || png->height == 0) return kPngZeroSize;

  // The walk ends at the first chunk that isn't whole in what is left of the
  // source; a truncated file keeps the chunks before the cut.
  for (const std::uint8_t* at = source + 8; ReadPngChunk(at, end, &chunk) && chunk.whole;
       at = PngChunkAfter(chunk)) {
    png->chunk_cursor = at;
    switch (chunk.type) {
      case kPngChunkIHDR:
      case kPngChunkIEND:
        break;
      case kPngChunkPLTE:
        if (png->palette == nullptr) {
          png->palette = chunk.data;
          png->palette_count = chunk.length / 3;
        }
        break;
      case kPngChunkIDAT:
        if (png->first_idat == nullptr) png->first_idat = at;
        break;
      default:
        if ((chunk.type & kAncillaryBit) == 0) return kPngUnsupportedChunk;
        break;  // ancillary: text, gamma, transparency and the like have no effect
    }
  }

  const std::uint8_t compression_method = header[10];
  const std::uint8_t filter_method = header[11];
  if (FindFormat(png->colour_type, png->bit_depth) == nullptr || compression_method != 0 ||
      filter_method != 0 || png->interlace_method > 1) {
    return kPngUnsupportedFormat;
  }
  if (png->colour_type == kColourTypePalette && png->palette_count == 0) return kPngNoPalette;
  if (png->first_idat == nullptr) return kPngNoImageData;
  return kPngOk;
}

}  // namespace

const char* PngStatusName(std::uint32_t status) {
  switch (status) {
    case kPngOk: return "ok";
    case kPngWrongState: return "wrong state";
    case kPngNoSource: return "no source";
    case kPngNoSignature: return "no signature";
    case kPngNoHeader: return "no header";
    case kPngZeroSize: return "zero size";
    case kPngUnsupportedChunk: return "unsupported chunk";
    case kPngUnsupportedFormat: return "unsupported format";
    case kPngNoPalette: return "no palette";
    case kPngNoImageData: return "no image data";
    case kPngTooLarge: return "too large";
    case kPngOutOfMemory: return "out of memory";
    case kPngInflateFailed: return "inflate failed";
    case kPngSizeMismatch: return "size mismatch";
    case kPngBadFilter: return "bad filter";
    case kPngOutputTooSmall: return "output too small";
  }
  return "unknown PNG status";
}

void PngInit(PngDecoder* png) { *png = PngDecoder{}; }

bool PngOpenMemory(PngDecoder* png, const std::uint8_t* data, std::size_t size) {
  if (png->decoder_state != kPngDecoderEmpty || png->source_state != kPngSourceNone) {
    return Fail(png, kPngWrongState);
  }
  if (data == nullptr || size == 0) return Fail(png, kPngNoSource);
  if (size > UINT32_MAX) return Fail(png, kPngTooLarge);
  png->source = data;
  png->source_size = static_cast<std::uint32_t>(size);
  png->source_state = kPngSourceBorrowed;
  const PngStatus status = CheckHeader(png);
  if (status != kPngOk) {
    PngInit(png);
    return Fail(png, status);
  }
  png->status = kPngOk;
  png->decoder_state = kPngDecoderHeaderAccepted;
  return true;
}

bool PngDecode(PngDecoder* png) {
  if (png->decoder_state != kPngDecoderHeaderAccepted) return Fail(png, kPngWrongState);
  const PngFormat* format = FindFormat(png->colour_type, png->bit_depth);
  const unsigned bits_per_pixel = unsigned{format->channels} * format->bit_depth;
  const std::uint64_t raw_size = RawSize(png, bits_per_pixel);
  const std::uint64_t bitmap_size = Stride(png->width, format->output_bits) * png->height;
  if (raw_size > kPngMaxRawSize || bitmap_size > kPngMaxBitmapSize) return Fail(png, kPngTooLarge);

  png->raw = static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(raw_size)));
  if (png->raw == nullptr) return Fail(png, kPngOutOfMemory);
  png->raw_size = static_cast<std::uint32_t>(raw_size);

  std::uint32_t written = 0;
  bool ok = PngInflate(png, &written);  // sets status and inflate_status
  if (ok && written != png->raw_size) {
    // More would have failed inside the inflater; fewer leaves rows unset.
    ok = Fail(png, kPngSizeMismatch);
  }
  if (!ok) {
    std::free(png->raw);
    png->raw = nullptr;
    png->raw_size = 0;
    return false;
  }
  png->status = kPngOk;
  png->decoder_state = kPngDecoderInflated;
  return true;
}

bool PngGetOutputLayout(const PngDecoder* png, PngOutputLayout* layout) {
  if (png->decoder_state != kPngDecoderHeaderAccepted &&
      png->decoder_state != kPngDecoderInflated) {
    return false;
  }
  const PngFormat* format = FindFormat(png->colour_type, png->bit_depth);
  const std::uint64_t stride = Stride(png->width, format->output_bits);
  if (stride * png->height > kPngMaxBitmapSize) return false;

  *layout = PngOutputLayout{};
  layout->bits_per_pixel = format->output_bits;
  layout->stride = static_cast<std::size_t>(stride);
  if (format->grey_entries != 0) {
    const int n = format->grey_entries;
    for (int i = 0; i < n; ++i) {
      const auto v = static_cast<std::uint8_t>(i * 255 / (n - 1));
      layout->colours[i][0] = layout->colours[i][1] = layout->colours[i][2] = v;
    }
    layout->colour_count = n;
    layout->used_colours = n;
  } else if (format->colour_type == kColourTypePalette) {
    // A header that says 0 colours used gets the full table of its bit
    // count; entries past the PLTE stay black. More than 256 are ignored.
    const std::uint32_t entries = png->palette_count < 256 ? png->palette_count : 256;
    for (std::uint32_t i = 0; i < entries; ++i) {
      const std::uint8_t* rgb = png->palette + 3 * i;
      layout->colours[i][0] = rgb[2];
      layout->colours[i][1] = rgb[1];
      layout->colours[i][2] = rgb[0];
    }
    layout->colour_count = 1 << format->output_bits;
    layout->used_colours = 0;
  }
  return true;
}

bool PngConvert(PngDecoder* png, std::uint8_t* pixels, std::size_t pixels_size) {
  if (png->decoder_state != kPngDecoderInflated) return Fail(png, kPngWrongState);
  const PngFormat* format = FindFormat(png->colour_type, png->bit_depth);
  ConvertPlan plan = {};
  plan.convert = format->convert;
  plan.bits_per_pixel = unsigned{format->channels} * format->bit_depth;
  plan.filter_bpp = plan.bits_per_pixel < 8 ? 1 : plan.bits_per_pixel / 8;
  plan.output_bits = format->output_bits;
  // Both sizes were checked against the limits when the image was decoded.
  plan.stride = static_cast<std::size_t>(Stride(png->width, format->output_bits));
  if (pixels == nullptr || std::uint64_t{plan.stride} * png->height > pixels_size) {
    return Fail(png, kPngOutputTooSmall);
  }

  // A row buffer holds a full-width row unfiltered, or converted (for Adam7).
  const std::uint64_t in_bytes = RowBytes(png->width, plan.bits_per_pixel);
  const std::uint64_t out_bytes = RowBytes(png->width, plan.output_bits);
  const std::size_t row_size = static_cast<std::size_t>(in_bytes > out_bytes ? in_bytes : out_bytes);
  std::uint8_t* rows = static_cast<std::uint8_t*>(std::malloc(2 * row_size));
  if (rows == nullptr) return Fail(png, kPngOutOfMemory);
  plan.rows[0] = rows;
  plan.rows[1] = rows + row_size;

  const PngStatus status = png->interlace_method == 0 ? ConvertProgressive(&plan, png, pixels)
                                                      : ConvertAdam7(&plan, png, pixels);
  std::free(rows);
  if (status != kPngOk) return Fail(png, status);
  png->status = kPngOk;
  return true;
}

void PngRelease(PngDecoder* png) {
  if (png->decoder_state == kPngDecoderInflated) std::free(png->raw);
  PngInit(png);
}

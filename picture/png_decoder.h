#ifndef VELBO_PICTURE_PNG_DECODER_H
#define VELBO_PICTURE_PNG_DECODER_H

#include <cstddef>
#include <cstdint>

// Decoder of PNG pictures, platform-free: it checks the chunks, inflates the
// image data, unfilters it, undoes Adam7 interlacing and converts the rows
// into a top-down bitmap whose rows are padded to 4 bytes, in the formats a
// device-independent bitmap takes (see PngOutputLayout). Only the creation
// of the bitmap itself belongs to the platform (png_resource_win.cpp).

// Why a step failed: the code left in PngDecoder::status. This is the one
// list of them; an inflate failure has its own reason besides
// (PngDecoder::inflate_status).
enum PngStatus : std::uint32_t {
  kPngOk = 0,
  kPngWrongState,        // an operation called out of order
  kPngNoSource,          // no bytes, or a missing resource
  kPngNoSignature,       // 15 bytes or fewer, or no PNG signature
  kPngNoHeader,          // the first chunk is not a whole IHDR of at least 13 bytes
  kPngZeroSize,          // width or height 0
  kPngUnsupportedChunk,  // an unknown critical chunk
  kPngUnsupportedFormat, // colour type and depth, compression, filter or interlace method
  kPngNoPalette,         // a palette image without a PLTE of at least one entry
  kPngNoImageData,       // no whole IDAT
  kPngTooLarge,          // the source, the image data or the bitmap is past the decoder's limits
  kPngOutOfMemory,       // the raw buffer, the row buffers or the bitmap could not be allocated
  kPngInflateFailed,     // the zlib stream is malformed or cut short: see inflate_status
  kPngSizeMismatch,      // the stream inflates to fewer bytes than the image needs
  kPngBadFilter,         // a row's filter type is above 4
  kPngOutputTooSmall,    // the caller's pixel buffer is smaller than height x stride
};

// A short English text for a status ("no signature"), for messages and tests.
const char* PngStatusName(std::uint32_t status);

// Limits on what one decode may allocate or write, checked before any
// allocation: the inflated image data and the bitmap.
constexpr std::uint64_t kPngMaxRawSize = 256u << 20;
constexpr std::uint64_t kPngMaxBitmapSize = 256u << 20;

// Where a decode stands; each operation requires one state and leaves the
// next (PngOpenMemory 0 -> 1, PngDecode 1 -> 2, PngRelease back to 0).
enum PngDecoderState : std::int32_t {
  kPngDecoderEmpty = 0,
  kPngDecoderHeaderAccepted = 1,
  kPngDecoderInflated = 2,
};

// Whose the source bytes are: the decoder never frees a borrowed source.
enum PngSourceState : std::int32_t {
  kPngSourceNone = 0,
  kPngSourceBorrowed = 2,
};

// One decode. Zero it with PngInit before use; the caller owns it.
struct PngDecoder {
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t status;
  std::uint32_t palette_count;
  std::uint8_t colour_type;
  std::uint8_t bit_depth;
  std::uint8_t interlace_method;
  const std::uint8_t* source;       // the PNG bytes, borrowed
  std::uint32_t source_size;
  const std::uint8_t* chunk_cursor;
  std::uint8_t* raw;                // inflated, still filtered image data
  std::uint32_t raw_size;
  const std::uint8_t* palette;      // data of the first PLTE
  std::int32_t source_state;        // PngSourceState
  const std::uint8_t* header;       // data of IHDR
  const std::uint8_t* first_idat;   // length field of the first IDAT
  std::int32_t decoder_state;       // PngDecoderState
  std::int32_t inflate_status;      // why PngInflate failed (an InflateStatus), 0 after success
};

void PngInit(PngDecoder* png);

// Takes `size` bytes as the picture (borrowed: they must outlive the decode)
// and checks its signature and chunks. Decoder state 0 -> 1. On failure the
// record is as PngInit left it, apart from the status.
bool PngOpenMemory(PngDecoder* png, const std::uint8_t* data, std::size_t size);

// Inflates the image data into the raw buffer, which must come out at exactly
// the size the image needs. Decoder state 1 -> 2.
bool PngDecode(PngDecoder* png);

// The inflate step of PngDecode (png_inflate.cpp): expands the zlib stream
// carried by the IDAT chunk at png->first_idat and the IDAT chunks that
// follow it directly into png->raw, png->raw_size bytes, never past its end.
// True when the final block and the trailer were read, with the number of
// bytes written in `written` (set on failure too). On failure png->status is
// kPngInflateFailed and png->inflate_status says why.
bool PngInflate(PngDecoder* png, std::uint32_t* written);

// What the bitmap of an accepted image looks like.
struct PngOutputLayout {
  int bits_per_pixel;          // 1, 4, 8, 24 or 32
  std::size_t stride;          // bytes per row, a multiple of 4
  int colour_count;            // entries of `colours` the bitmap's colour table
                               // holds: n for a grey table, 1 << bits_per_pixel
                               // for a palette (PLTE entries first, the rest
                               // black), 0 for 24 and 32 bits
  int used_colours;            // what the bitmap header says it uses
  std::uint8_t colours[256][4];  // blue, green, red, 0; unused entries zero
};
// Requires decoder state 1 or 2.
bool PngGetOutputLayout(const PngDecoder* png, PngOutputLayout* layout);

// Unfilters and converts the raw data into `pixels`: height rows of `stride`
// bytes, top row first. `pixels` must hold height x stride bytes; all of them
// are written, the bits past the last pixel and the row padding as zeros. The
// raw data is left as it was, so a conversion can be repeated. Requires
// decoder state 2, which it keeps.
bool PngConvert(PngDecoder* png, std::uint8_t* pixels, std::size_t pixels_size);

// Frees the raw buffer and zeroes the record.
void PngRelease(PngDecoder* png);

#endif

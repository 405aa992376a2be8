#ifndef VELBO_PICTURE_FILE_PROBLEM_H
#define VELBO_PICTURE_FILE_PROBLEM_H

// What the completeness check of a picture or clip file finds
// (picture/file_complete.h): whether the file holds all that its own
// structure announces, and if not, why. This is the one list of reasons; the
// JPEG walk (picture/jpeg_complete.h, picture/jpeg_scan.h) gives them too.

#include <cstddef>
#include <cstdint>

enum class Completeness : std::uint8_t {
  kComplete,    // everything the structure announces is there
  kCutShort,    // the file ends before its structure does: a cut copy or download
  kDamaged,     // the bytes are all there but contradict the structure
  kNotChecked,  // a kind with nothing to check against, or none of the kinds known here
};

// Why a file is not complete. Every reason but kPngRefused belongs to one
// completeness (CompletenessOf); kPngRefused is cut short or damaged by what
// the PNG decoder said.
enum class FileProblem : std::uint8_t {
  kNone,

  // Not checked.
  kUnknownKind,          // none of the kinds below
  kNoDeclaredSize,       // an MPEG program or system stream: nothing states its size
  kOutOfMemory,          // the check's bookkeeping could not be allocated

  // JPEG: cut short.
  kJpegNoEndMarker,      // the file ends between segments, or after a scan, before EOI
  kJpegSegmentCut,       // a marker segment runs past the end of the file
  kJpegScanCut,          // the file ends inside the coded data of a scan
  // JPEG: damaged.
  kJpegNoMarker,         // a byte other than 0xFF where a marker is due, or FF 00 there
  kJpegMisplacedMarker,  // a second SOI, or a second frame header outside a hierarchical file
  kJpegBadSegment,       // a segment's length or fields are out of range or inconsistent
  kJpegBadTable,         // a Huffman table with more codes than its lengths allow
  kJpegUndefinedTable,   // a scan uses a Huffman or quantization table never defined
  kJpegNoFrame,          // a scan or EOI before any frame header, or EOI before any scan
  kJpegTooLarge,         // the frame has more blocks than the check keeps track of
  kJpegBadCode,          // coded data that no code of the table matches, or a value too wide
  kJpegTooManyCoefficients,  // a block's codes run past its 64th coefficient
  kJpegScanEndsEarly,    // a marker before the scan's blocks are all decoded
  kJpegRestartOutOfOrder,    // a restart marker other than the next one due
  kJpegDataAfterScan,    // whole bytes after the last block of a scan or restart interval

  // GIF: cut short.
  kGifHeaderCut,         // the file ends inside the header, screen descriptor or colour table
  kGifBlockCut,          // the file ends inside an image or extension block
  kGifNoTrailer,         // the file ends between blocks, before the trailer
  // GIF: damaged.
  kGifBadBlock,          // a byte other than an image, extension or trailer introducer
  kGifBadCodeSize,       // an image's LZW minimum code size is not 1 to 8
  kGifBadCode,           // an LZW code past the next free table entry
  kGifNoImage,           // the trailer comes before any image

  // BMP.
  kBmpHeaderCut,         // cut short: the file ends inside the file or bitmap header
  kBmpBadHeader,         // damaged: a size, depth, compression or offset out of range
  kBmpPaletteOutside,    // cut short: the colour table runs past the end of the file
  kBmpPixelsOutside,     // cut short: the pixel data runs past the end of the file

  // PNG.
  kPngChunkCut,          // cut short: a chunk runs past the end of the file
  kPngNoEnd,             // cut short: the file ends between chunks, before IEND
  kPngRefused,           // our decoder refused the picture: FileCheck::png_status says why

  // RIFF (WAVE, AVI).
  kRiffSizeBeyondFile,   // cut short: the RIFF header states more bytes than the file has
  kRiffChunkCut,         // cut short: a chunk runs past the end of the file
  kRiffChunkOutside,     // damaged: a chunk runs past the size its RIFF header states
  kRiffBadSize,          // damaged: a RIFF size too small for its form type
  kWaveNoData,           // damaged: a WAVE without its "fmt " or "data" chunk

  // ASF (WMV).
  kAsfHeaderCut,         // cut short: the header object runs past the end of the file
  kAsfBadObject,         // damaged: a header object's size out of range
  kAsfNoFileProperties,  // damaged: no file properties object in the header
  kAsfSizeBeyondFile,    // cut short: the file is shorter than its file properties state

  // MP3 and MPEG audio.
  kId3TagCut,            // cut short: the ID3 tag runs past the end of the file
  kId3BadSize,           // damaged: a tag size byte with its top bit set
  kMpegNoFrame,          // damaged: no MPEG audio frame after the tag
  kMpegBadFrameHeader,   // damaged: a reserved version, layer, bit rate or sample rate
  kMpegFrameCut,         // cut short: the file ends inside the first frame
};

// The outcome of a check.
struct FileCheck {
  Completeness completeness;
  FileProblem reason;
  std::uint32_t png_status;  // the PngStatus of kPngRefused, else 0
  std::size_t offset;        // where the check stopped on the problem: the start of the
                             // segment, block or chunk that is cut or wrong, or the
                             // byte of coded data the decoding had reached; 0 if none
};

// The completeness a reason stands for (kPngRefused: damaged; the check
// itself may say cut short).
Completeness CompletenessOf(FileProblem reason);

// The outcome for `reason`, found at `offset`.
FileCheck MakeFileCheck(FileProblem reason, std::size_t offset);

// A short English text for a reason, e.g. "the JPEG ends before its end
// marker", for messages and tests.
const char* FileProblemText(FileProblem reason);

#endif

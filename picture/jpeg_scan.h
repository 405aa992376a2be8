#ifndef VELBO_PICTURE_JPEG_SCAN_H
#define VELBO_PICTURE_JPEG_SCAN_H

// The coded data of one JPEG scan, decoded as far as telling whether it is
// whole: every Huffman code of every block is read and the block's values
// are skipped, with no dequantization and no inverse DCT. Used by the JPEG
// completeness walk (picture/jpeg_complete.h), which parses the frame, scan
// and table segments into the records below.
//
// The coded data follows the scan header and runs to the next marker. A byte
// 0xFF in it is always followed by a stuffed 0x00, which is dropped; 0xFF
// followed by D0..D7 is a restart marker, due after every `restart_interval`
// MCUs; 0xFF followed by anything else is the marker that ends the scan.
// Bits are read most significant first. After the last block of the scan or
// of a restart interval, the rest of the byte is padding.

#include <cstddef>
#include <cstdint>

#include "picture/file_problem.h"

// Components a frame may have for its scans to be decoded; frames with more
// are walked marker by marker only. Progressive frames have at most four by
// the format.
constexpr int kJpegMaxComponents = 4;

// An MCU of an interleaved scan holds at most ten blocks, by the format.
constexpr int kJpegMaxBlocksPerMcu = 10;

// A progressive frame keeps 64 bits for each of its blocks (which of its
// coefficients are non-zero, see JpegComponent::history); the check refuses a
// frame of more blocks than this, 64 MB of them, before allocating.
constexpr std::uint64_t kJpegMaxFrameBlocks = std::uint64_t{1} << 23;

// Blocks decoded by all the scans of one file at most: EOB runs let a few
// bytes of a progressive scan stand for thousands of blocks, so a small file
// could ask for many scans over a huge frame and keep the check busy for
// seconds. Four passes over the largest frame: a progressive picture of the
// usual ten scans passes over its blocks about five times, so this refuses
// progressive pictures of more than some 250 megapixels, and sequential ones
// of more than a gigapixel.
constexpr std::uint64_t kJpegMaxBlockVisits = kJpegMaxFrameBlocks * 4;

// A canonical Huffman code as a DHT segment gives it: the number of codes
// of each length, and the symbols in code order (shorter codes first, and
// within a length in increasing code value).
struct JpegHuffman {
  bool defined;
  std::uint16_t count[17];   // count[n]: codes of n bits, n = 1..16; count[0] unused
  std::uint8_t symbol[256];
};

// Fills `table` from a DHT's 16 code counts (lengths 1 to 16) and its
// `symbol_count` symbols, at most 256. False when the counts claim more
// codes than lengths of up to 16 bits allow (over-subscribed); a code with
// room to spare is fine, as the format never uses the all-ones codes.
bool BuildJpegHuffman(const std::uint8_t counts[16], const std::uint8_t* symbols, int symbol_count,
                      JpegHuffman* table);

// One component of a frame, with its blocks counted.
struct JpegComponent {
  std::uint8_t id;
  std::uint8_t h, v;             // sampling factors, 1 to 4
  std::uint8_t quant_table;      // 0 to 3
  std::uint32_t blocks_wide;     // blocks covering the component's samples: a
  std::uint32_t blocks_high;     // one-component scan codes exactly these
  std::uint32_t padded_wide;     // blocks covering whole MCUs: an interleaved
  std::uint32_t padded_high;     // scan codes these, mcus_across x h wide
  std::uint64_t* history;        // progressive frames: for each block (row by row,
                                 // padded_wide a row) bit k set once coefficient k
                                 // (in zigzag order) is non-zero; null otherwise
};

// The frame header of a frame whose scans are decoded (SOF0, SOF1, SOF2).
struct JpegFrame {
  bool progressive;
  std::uint32_t width, height;  // 1 to 65535
  int component_count;          // 1 to kJpegMaxComponents
  JpegComponent component[kJpegMaxComponents];
  std::uint32_t mcus_across;    // ceil(width / (8 x largest h))
  std::uint32_t mcus_down;      // ceil(height / (8 x largest v))
};

// A scan header, checked against its frame and the tables defined so far.
struct JpegScan {
  int component_count;                          // 1 to 4; more than 1 is interleaved
  int component[kJpegMaxComponents];            // indices into JpegFrame::component
  const JpegHuffman* dc[kJpegMaxComponents];    // null where the scan needs none
  const JpegHuffman* ac[kJpegMaxComponents];
  int ss, se;                                   // first and last coefficient, 0..63
  int ah, al;                                   // successive approximation bits
  std::uint32_t restart_interval;               // MCUs between restart markers; 0: none
};

// Decodes the coded data of `scan`, starting at bytes[start], through its
// last block, checking each restart marker on the way and that a marker
// follows the last block (after the padding of its byte, with no whole byte
// between). On success the outcome is kNone and `end` is where that marker's
// first 0xFF lies. Each block decoded takes one from `visits_left`; none left
// gives kJpegTooLarge.
FileCheck DecodeJpegScan(const JpegFrame& frame, const JpegScan& scan, const std::uint8_t* bytes,
                         std::size_t size, std::size_t start, std::uint64_t* visits_left,
                         std::size_t* end);

// Walks the coded data of a scan that is not decoded (arithmetic coding,
// lossless and hierarchical frames) from bytes[start] to the marker after
// it, passing stuffed bytes and restart markers. On success the outcome is
// kNone and `end` is where that marker's first 0xFF lies.
FileCheck SkipJpegScan(const std::uint8_t* bytes, std::size_t size, std::size_t start,
                       std::size_t* end);

#endif

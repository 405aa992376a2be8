/*
 * Turns a FileProblem reason into the outcome a completeness check reports. CompletenessOf sorts
 * each reason into complete, not checked, cut short or damaged. MakeFileCheck builds a FileCheck
 * from a reason and an offset, taking the completeness from CompletenessOf. FileProblemText gives
 * each reason a fixed English sentence. All three functions depend only on their arguments and
 * share no state.
 */
#include "picture/file_problem.h"

// The switch has no default, so a compiler that warns on unhandled enumerators will flag any
// reason added to FileProblem that is not sorted here. Each reason appears in exactly one group.
Completeness CompletenessOf(FileProblem reason) {
  switch (reason) {
    case FileProblem::kNone:
      return Completeness::kComplete;

    // These reasons mean the check gave no verdict on the file. Running out of memory is grouped
    // here rather than with damage, because it says nothing about the bytes themselves.
    case FileProblem::kUnknownKind:
    case FileProblem::kNoDeclaredSize:
    case FileProblem::kOutOfMemory:
      return Completeness::kNotChecked;

    // Each reason in this group means the file ends before its structure does. For example, a JPEG
    // whose coded data stops mid-scan gives kJpegScanCut, which maps to kCutShort.
    case FileProblem::kJpegNoEndMarker:
    case FileProblem::kJpegSegmentCut:
    case FileProblem::kJpegScanCut:
    case FileProblem::kGifHeaderCut:
    case FileProblem::kGifBlockCut:
    case FileProblem::kGifNoTrailer:
    case FileProblem::kBmpHeaderCut:
    case FileProblem::kBmpPaletteOutside:
    case FileProblem::kBmpPixelsOutside:
    case FileProblem::kPngChunkCut:
    case FileProblem::kPngNoEnd:
    case FileProblem::kRiffSizeBeyondFile:
    case FileProblem::kRiffChunkCut:
    case FileProblem::kAsfHeaderCut:
    case FileProblem::kAsfSizeBeyondFile:
    case FileProblem::kId3TagCut:
    case FileProblem::kMpegFrameCut:
      return Completeness::kCutShort;

    // Each reason in this group means the bytes are present but contradict their own structure.
    // kPngRefused is always mapped to kDamaged here, whatever the decoder's status was.
    case FileProblem::kJpegNoMarker:
    case FileProblem::kJpegMisplacedMarker:
    case FileProblem::kJpegBadSegment:
    case FileProblem::kJpegBadTable:
    case FileProblem::kJpegUndefinedTable:
    case FileProblem::kJpegNoFrame:
    case FileProblem::kJpegTooLarge:
    case FileProblem::kJpegBadCode:
    case FileProblem::kJpegTooManyCoefficients:
    case FileProblem::kJpegScanEndsEarly:
    case FileProblem::kJpegRestartOutOfOrder:
    case FileProblem::kJpegDataAfterScan:
    case FileProblem::kGifBadBlock:
    case FileProblem::kGifBadCodeSize:
    case FileProblem::kGifBadCode:
    case FileProblem::kGifNoImage:
    case FileProblem::kBmpBadHeader:
    case FileProblem::kPngRefused:
    case FileProblem::kRiffChunkOutside:
    case FileProblem::kRiffBadSize:
    case FileProblem::kWaveNoData:
    case FileProblem::kAsfBadObject:
    case FileProblem::kAsfNoFileProperties:
    case FileProblem::kId3BadSize:
    case FileProblem::kMpegNoFrame:
    case FileProblem::kMpegBadFrameHeader:
      return Completeness::kDamaged;
  }
  // This is reached only by a value outside the listed enumerators, such as one cast from a stray
  // integer. Such a value counts as damaged rather than complete.
  return Completeness::kDamaged;
}

// png_status is always set to 0 here, so a kPngRefused outcome built by this function carries no
// decoder status. The offset is kept only when there is a problem to locate.
FileCheck MakeFileCheck(FileProblem reason, std::size_t offset) {
  // With kNone, the offset is forced to 0 whatever is passed: MakeFileCheck(kNone, 120) gives
  // {kComplete, kNone, 0, 0}. With a problem, the offset is kept: MakeFileCheck(kJpegScanCut, 120)
  // gives {kCutShort, kJpegScanCut, 0, 120}.
  return FileCheck{CompletenessOf(reason), reason, 0, reason == FileProblem::kNone ? 0 : offset};
}

// Every case returns a string literal, so the returned pointer is never null and the text never
// needs freeing.
const char* FileProblemText(FileProblem reason) {
  switch (reason) {
    case FileProblem::kNone: return "complete";
    case FileProblem::kUnknownKind: return "not a kind of file that can be checked";
    case FileProblem::kNoDeclaredSize: return "an MPEG stream states no size to check";
    case FileProblem::kOutOfMemory: return "not enough memory to check the file";
    case FileProblem::kJpegNoEndMarker: return "the JPEG ends before its end marker";
    case FileProblem::kJpegSegmentCut: return "the JPEG ends inside a marker segment";
    case FileProblem::kJpegScanCut: return "the JPEG ends inside its picture data";
    case FileProblem::kJpegNoMarker: return "the JPEG has other bytes where a marker is due";
    case FileProblem::kJpegMisplacedMarker: return "the JPEG has a marker where none may be";
    case FileProblem::kJpegBadSegment: return "the JPEG has a marker segment with wrong fields";
    case FileProblem::kJpegBadTable: return "the JPEG has a Huffman table with too many codes";
    case FileProblem::kJpegUndefinedTable: return "the JPEG uses a table it never defines";
    case FileProblem::kJpegNoFrame: return "the JPEG holds no picture";
    case FileProblem::kJpegTooLarge: return "the JPEG is too large to check";
    case FileProblem::kJpegBadCode: return "the JPEG's picture data holds an invalid code";
    case FileProblem::kJpegTooManyCoefficients:
      return "the JPEG's picture data holds a block of more than 64 values";
    case FileProblem::kJpegScanEndsEarly: return "the JPEG's picture data stops short";
    case FileProblem::kJpegRestartOutOfOrder: return "the JPEG's restart markers are out of order";
    case FileProblem::kJpegDataAfterScan:
      return "the JPEG's picture data holds bytes that no block uses";
    case FileProblem::kGifHeaderCut: return "the GIF ends inside its header";
    case FileProblem::kGifBlockCut: return "the GIF ends inside an image or extension";
    case FileProblem::kGifNoTrailer: return "the GIF ends before its trailer";
    case FileProblem::kGifBadBlock: return "the GIF has a block of an unknown kind";
    case FileProblem::kGifBadCodeSize: return "the GIF has an image with a wrong code size";
    case FileProblem::kGifBadCode: return "the GIF's picture data holds an invalid code";
    case FileProblem::kGifNoImage: return "the GIF holds no image";
    case FileProblem::kBmpHeaderCut: return "the BMP ends inside its header";
    case FileProblem::kBmpBadHeader: return "the BMP's header has wrong fields";
    case FileProblem::kBmpPaletteOutside: return "the BMP ends inside its colour table";
    case FileProblem::kBmpPixelsOutside: return "the BMP ends before the end of its pixels";
    case FileProblem::kPngChunkCut: return "the PNG ends inside a chunk";
    case FileProblem::kPngNoEnd: return "the PNG ends before its IEND chunk";
    case FileProblem::kPngRefused: return "the PNG cannot be decoded";
    case FileProblem::kRiffSizeBeyondFile: return "the clip is shorter than its RIFF header says";
    case FileProblem::kRiffChunkCut: return "the clip ends inside a chunk";
    case FileProblem::kRiffChunkOutside: return "the clip has a chunk past the end of its RIFF";
    case FileProblem::kRiffBadSize: return "the clip's RIFF header has a wrong size";
    case FileProblem::kWaveNoData: return "the WAV has no format or no sound data";
    case FileProblem::kAsfHeaderCut: return "the clip ends inside its ASF header";
    case FileProblem::kAsfBadObject: return "the clip's ASF header has an object of wrong size";
    case FileProblem::kAsfNoFileProperties: return "the clip's ASF header has no file properties";
    case FileProblem::kAsfSizeBeyondFile: return "the clip is shorter than its ASF header says";
    case FileProblem::kId3TagCut: return "the MP3 ends inside its ID3 tag";
    case FileProblem::kId3BadSize: return "the MP3's ID3 tag has a wrong size";
    case FileProblem::kMpegNoFrame: return "the MP3 has no audio frame after its tag";
    case FileProblem::kMpegBadFrameHeader: return "the MP3's first frame header has wrong fields";
    case FileProblem::kMpegFrameCut: return "the MP3 ends inside its first frame";
  }
  // This text is returned only for a value outside the listed enumerators. Callers therefore
  // always get printable text, even for a corrupt reason.
  return "unknown problem";
}

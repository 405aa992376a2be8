// Sniffs and places arbitrary bytes as each kind of quiz file, and reads
// their picture size, from an exact-size copy so that a read past the end is
// caught; whatever is accepted must have an id and type the player looks for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/picture_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const PictureKind kind = SniffPictureKind(bytes.data(), bytes.size());
  for (PictureRole role :
       {PictureRole::kQuestionPicture, PictureRole::kAnswerPicture, PictureRole::kClip}) {
    PictureResource placed;
    std::string error;
    if (PlacePicture(role, 96, "f", bytes.data(), bytes.size(), &placed, &error)) {
      const bool answer = role == PictureRole::kAnswerPicture;
      if (placed.id != (answer ? 10496 : 496) || placed.swapped != answer) std::abort();
      if (placed.type != "IMG" && placed.type != "RCDATA") std::abort();
      if (role != PictureRole::kClip && kind == PictureKind::kUnknown) std::abort();
    } else if (error.empty()) {
      std::abort();
    }
  }
  // A size is only ever read from a picture, and is a real one.
  int width = -1, height = -1;
  if (SniffPictureSize(bytes.data(), bytes.size(), &width, &height)) {
    if (kind == PictureKind::kUnknown || width <= 0 || height <= 0) std::abort();
  } else if (width != -1 || height != -1) {
    std::abort();
  }
  std::vector<uint8_t> swapped = bytes;
  SwapNibbles(&swapped);
  SwapNibbles(&swapped);
  if (swapped != bytes) std::abort();
  return 0;
}

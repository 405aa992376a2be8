// Sniffing picture files and placing them among a player's resources.
#include "tools/picture_kind.h"

#include <cstring>

#include "media/clip_kind.h"

namespace {

constexpr int kQuestionPictureBaseId = 400;
constexpr int kAnswerPictureBaseId = 10400;

bool StartsWith(const std::uint8_t* bytes, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(bytes, magic, length) == 0;
}

std::uint32_t Little32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// "BM", then a 14-byte file header and one of the bitmap headers Windows
// knows by their sizes (core, info, the two Adobe ones, V4, V5): two letters
// alone would take many text files for pictures.
bool IsBmp(const std::uint8_t* bytes, std::size_t size) {
  if (!StartsWith(bytes, size, "BM", 2) || size < 18) return false;
  switch (Little32(bytes + 14)) {
    case 12: case 40: case 52: case 56: case 108: case 124:
      return true;
    default:
      return false;
  }
}

}  // namespace

PictureKind SniffPictureKind(const std::uint8_t* bytes, std::size_t size) {
  if (StartsWith(bytes, size, "\xFF\xD8\xFF", 3)) return PictureKind::kJpeg;
  if (StartsWith(bytes, size, "GIF87a", 6) || StartsWith(bytes, size, "GIF89a", 6)) {
    return PictureKind::kGif;
  }
  if (StartsWith(bytes, size, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::kPng;
  if (IsBmp(bytes, size)) return PictureKind::kBmp;
  return PictureKind::kUnknown;
}

const char* PictureKindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kJpeg: return "JPEG";
    case PictureKind::kGif: return "GIF";
    case PictureKind::kBmp: return "BMP";
    case PictureKind::kPng: return "PNG";
    case PictureKind::kUnknown: break;
  }
  return "unknown";
}

void SwapNibbles(std::vector<std::uint8_t>* bytes) {
  for (std::uint8_t& b : *bytes) b = static_cast<std::uint8_t>((b << 4) | (b >> 4));
}

bool PlacePicture(PictureRole role, int question, const std::string& file,
                  const std::uint8_t* bytes, std::size_t size, PictureResource* placed,
                  std::string* error) {
  const std::string where = "question " + std::to_string(question) + ": ";
  *placed = PictureResource{};
  if (role == PictureRole::kClip) {
    // The player names the clip's file from its first bytes; one it cannot
    // name would be written out as .XXX, which nothing plays.
    if (IsUnknownClipExtension(SniffClipExtension(bytes, size))) {
      *error = where + "clip " + file +
               " is not a clip the player can name: it must be a WAV, AVI, WMV or MPEG file, "
               "or an MP3 that starts with an ID3 tag or an MPEG-2 Layer III frame (22.05, 24 "
               "or 16 kHz)";
      return false;
    }
    *placed = PictureResource{kQuestionPictureBaseId + question, "IMG", false};
    return true;
  }
  const bool answer = role == PictureRole::kAnswerPicture;
  const char* key = answer ? "answer_picture " : "picture ";
  PictureKind kind = SniffPictureKind(bytes, size);
  if (kind == PictureKind::kUnknown) {
    *error = where + key + file + " is not a JPEG, GIF, BMP or PNG picture";
    return false;
  }
  if (answer && kind == PictureKind::kPng) {
    *error = where + key + file +
             " is a PNG; an answer picture must be a JPEG, GIF or BMP (convert it first)";
    return false;
  }
  if (answer) {
    *placed = PictureResource{kAnswerPictureBaseId + question, "IMG", true};
  } else {
    *placed = PictureResource{kQuestionPictureBaseId + question,
                              kind == PictureKind::kPng ? "RCDATA" : "IMG", false};
  }
  return true;
}

bool ResourceScriptLine(const PictureResource& placed, const std::string& path,
                        std::string* line) {
  for (unsigned char c : path) {
    if (c == '"' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  }
  *line = std::to_string(placed.id) + " " + placed.type + " \"" + path + "\"";
  return true;
}

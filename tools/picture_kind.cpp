// Placing picture files among a player's resources.
#include "tools/picture_kind.h"

#include "media/clip_kind.h"
#include "resources/quiz_resources.h"

void SwapNibbles(std::vector<std::uint8_t>* bytes) {
  for (std::uint8_t& b : *bytes) b = SwapNibbles(b);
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
    *placed = PictureResource{QuestionResourceId(question), kPictureResourceType, false};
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
    const int id = AnswerPictureResourceId(question);
    *placed = PictureResource{id, kPictureResourceType, IsStoredSwapped(id)};
  } else {
    const int id = QuestionResourceId(question);
    *placed = PictureResource{id, kind == PictureKind::kPng ? "RCDATA" : kPictureResourceType,
                              IsStoredSwapped(id)};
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

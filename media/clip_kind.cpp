#include "media/clip_kind.h"

#include <cstdio>
#include <cstring>

namespace {

// Byte i of the clip, or -1 when the clip is shorter: -1 equals no byte
// value, so a test on a missing byte never matches.
int ByteAt(const std::uint8_t* bytes, std::size_t size, std::size_t i) {
  return i < size ? bytes[i] : -1;
}

}  // namespace

// The first byte picks the family; RIFF files say at byte 8 whether they hold
// AVI or WAVE, MPEG audio frames say in their second byte which layer and
// version they are. Only the forms listed here are recognised: an MPEG-1
// Layer III frame (0xFF 0xFB) is not, and gets "XXX" like anything unknown.
const char* SniffClipExtension(const std::uint8_t* bytes, std::size_t size) {
  const int first = ByteAt(bytes, size, 0);
  const int second = ByteAt(bytes, size, 1);
  const int ninth = ByteAt(bytes, size, 8);
  switch (first) {
    case 0x49:  // "ID3" tag in front of MPEG audio
      return "MP3";
    case 0x52:  // "RIFF"
      if (ninth == 'A') return "AVI";
      if (ninth == 'W') return "WAV";
      return "XXX";
    case 0x30:  // ASF header object, 30 26 B2 75 ...
      return "WMV";
    case 0xFF:  // MPEG audio frame sync
      if (second == 0xF3) return "MP3";
      if (second == 0x00) return "MPG";
      return "XXX";
    case 0x00:  // MPEG pack or system header, or an AVI stored without RIFF
      if (ninth == 'A' || ninth == 'W') return "AVI";
      return "MPG";
    default:
      return "XXX";
  }
}

bool IsUnknownClipExtension(const char* extension) { return std::strcmp(extension, "XXX") == 0; }

bool FormatClipFileName(const char* prefix, int resource_id, const char* extension, char* out,
                        std::size_t out_size) {
  if (out_size == 0) return false;
  const int length = std::snprintf(out, out_size, "%svelbo%d.%s", prefix, resource_id, extension);
  if (length < 0 || static_cast<std::size_t>(length) >= out_size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

const char* ClipLoadFailureText(int clip_kind) {
  switch (clip_kind) {
    case kClipKindAudio:
      return "Impossible de charger le fichier audio.";
    case kClipKindVideo:
      return "Impossible de charger le fichier vid\xE9" "o.";
  }
  return nullptr;
}

const char kNoClipPlayerText[] =
    "Les extraits audio et vid\xE9" "o ne peuvent pas \xEA" "tre lus sur cet ordinateur.";

// Names arbitrary bytes as a clip, from an exact-size copy so that a read
// past the end is caught; the extension is always one of the table's and
// the file name always fits.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/clip_kind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  const char* extension = SniffClipExtension(bytes.data(), bytes.size());
  bool known = false;
  for (const char* e : {"MP3", "WAV", "AVI", "WMV", "MPG", "XXX"}) {
    if (std::strcmp(extension, e) == 0) known = true;
  }
  if (!known) std::abort();
  char name[kClipPathSize];
  if (!FormatClipFileName("", 496, extension, name, sizeof name)) std::abort();
  if (std::strlen(name) != 12) std::abort();
  return 0;
}

#ifndef VELBO_TOOLS_UNPACK_PLAYER_H
#define VELBO_TOOLS_UNPACK_PLAYER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/package_write.h"

// Taking a quiz back out of a packed player, so that it can be edited and
// packed again.

struct UnpackedFile {
  std::string name;  // a plain file name, e.g. "image-01.jpg"
  std::vector<std::uint8_t> bytes;
};

struct UnpackedQuiz {
  QuizSource quiz;                   // picture and clip fields name files below
  std::vector<UnpackedFile> files;   // the pictures and clips as the author gave them
  std::vector<std::string> warnings;
};

// Reads the quiz held by the player executable `image`: decodes its blocks
// (unscrambling them when they are scrambled), reads them as the player
// does, and takes its pictures and clips out of the resources, answer
// pictures swapped back. Codes past the last non-empty one are left out. On
// failure (not an executable, no quiz, a quiz the player could not read)
// returns false with `error`.
bool UnpackPlayer(const std::uint8_t* image, std::size_t size, UnpackedQuiz* out,
                  std::string* error);

#endif

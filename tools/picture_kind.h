#ifndef VELBO_TOOLS_PICTURE_KIND_H
#define VELBO_TOOLS_PICTURE_KIND_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_sniff.h"

// Where the pictures of a quiz go in its player's resources
// (resources/quiz_resources.h has the ids and the rules the player reads
// them by). An answer picture is stored nibble-swapped, and only "IMG" ones
// can be: the PNG path reads its bytes as they are, so a PNG answer picture
// is refused. A clip of the audio and video layouts is an "IMG" resource
// 400 + n, stored as it is; the player names its file from its first bytes
// (media/clip_kind.h), so a clip it cannot name is refused.

// Exchanges the high and low four bits of every byte.
void SwapNibbles(std::vector<std::uint8_t>* bytes);

enum class PictureRole { kQuestionPicture, kAnswerPicture, kClip };

// One file of the quiz as a resource.
struct PictureResource {
  int id = 0;
  std::string type;      // "IMG" or "RCDATA"
  bool swapped = false;  // the resource holds the file nibble-swapped
};

// Where the file of `role` for question `question` (from 1) goes, given its
// bytes. False, with `error` naming the question and `file`, for a picture
// that is none of JPEG, GIF, BMP and PNG, a PNG answer picture, or a clip
// whose first bytes give no extension the player knows.
bool PlacePicture(PictureRole role, int question, const std::string& file,
                  const std::uint8_t* bytes, std::size_t size, PictureResource* placed,
                  std::string* error);

// The resource-script line that puts file `path` into resource `placed`,
// e.g. 401 IMG "/pictures/a.jpg". False when the path holds a character a
// resource-script string cannot carry as it is (a quote, a backslash or a
// control character).
bool ResourceScriptLine(const PictureResource& placed, const std::string& path,
                        std::string* line);

#endif

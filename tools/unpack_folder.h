#ifndef VELBO_TOOLS_UNPACK_FOLDER_H
#define VELBO_TOOLS_UNPACK_FOLDER_H

#include <string>
#include <vector>

#include "tools/unpack_player.h"

// Writes the quiz held by the player at `player_path` into folder `dir`
// (made when missing): its pictures or clips, then quiz.toml naming them.
// Without `force`, files already in the folder are never replaced: the
// names that would be are put in `taken` and nothing is written. On failure
// returns false with `error` (UTF-8, English, beginning with the file or
// folder concerned); `unpacked` holds what was read, warnings included.
bool UnpackPlayerToFolder(const std::string& player_path, const std::string& dir, bool force,
                          UnpackedQuiz* unpacked, std::vector<std::string>* taken,
                          std::string* error);

#endif

#ifndef VELBO_TOOLS_PACK_PLAYER_H
#define VELBO_TOOLS_PACK_PLAYER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/pe_resources.h"

// The resources that carry `quiz` in a player: the package and codes blocks
// (scrambled when asked) and its pictures or clips, read from the paths the
// quiz names, all in `language`. On failure returns false with `error`
// naming `quiz_path` and, for a picture, the question.
bool BuildQuizResources(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                        std::uint16_t language, std::vector<PeResource>* resources,
                        std::string* error);

// Puts `quiz` into a copy of `player` (the bytes of a player executable),
// replacing any quiz it holds. The quiz takes the language of the player's
// first resource (US English when it has none).
bool PackPlayer(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                const std::vector<std::uint8_t>& player, std::vector<std::uint8_t>* packed,
                std::string* error);

#endif

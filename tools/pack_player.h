#ifndef VELBO_TOOLS_PACK_PLAYER_H
#define VELBO_TOOLS_PACK_PLAYER_H

#include <cstdint>
#include <string>
#include <vector>

#include "tools/package_write.h"
#include "tools/pe_resources.h"

// The one builder of the resources that carry `quiz` in a player, for
// velbo-pack and for the build's own test players alike: the package and
// codes blocks (scrambled when asked), then its pictures or clips, read from
// the paths the quiz names, placed by role and kind (tools/picture_kind.h),
// all in `language`. With `prepare_pictures`, a picture or answer picture
// that needs it goes in as its prepared copy (picture/photo_prepare.h: made
// in memory, the file left as it is), on the quiz's colour. On failure
// returns false with `error` naming `quiz_path` and, for a picture, the
// question and its field.
bool BuildQuizResources(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                        std::uint16_t language, std::vector<PeResource>* resources,
                        std::string* error, bool prepare_pictures = false);

// Puts `quiz` into a copy of `player` (the bytes of a player executable),
// replacing any quiz it holds. The quiz takes the language of the player's
// first resource (US English when it has none). `prepare_pictures` as for
// BuildQuizResources.
bool PackPlayer(const QuizSource& quiz, const std::string& quiz_path, bool scramble,
                const std::vector<std::uint8_t>& player, std::vector<std::uint8_t>* packed,
                std::string* error, bool prepare_pictures = false);

// True for a resource that belongs to a packed quiz: the "PATCH" blocks 104
// and 105, and the "IMG" and RCDATA pictures and clips 400..496 and
// 10401..10496 (resources/quiz_resources.h).
bool IsQuizResource(const PeResource& resource);

// Drops every quiz resource of `player` and adds `quiz`: packing into a
// player that already holds a quiz leaves only the new one.
void MergeQuizResources(std::vector<PeResource>* player, const std::vector<PeResource>& quiz);

#endif

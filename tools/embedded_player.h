#ifndef VELBO_TOOLS_EMBEDDED_PLAYER_H
#define VELBO_TOOLS_EMBEDDED_PLAYER_H

#include <cstdint>
#include <vector>

// The bare player that a Windows program making players carries in its own
// resources (resources/bare_player_id.h). False, leaving `bytes` empty, when
// the running program carries none, and always on other systems.
bool ReadEmbeddedPlayer(std::vector<std::uint8_t>* bytes);

#endif

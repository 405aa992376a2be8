/*
 * Copies the bare player's bytes out of an RCDATA resource found by FindResourceBytes; an absent
 * or empty resource on Windows, and any other system, gives false.
 */
#include "tools/embedded_player.h"

#ifdef _WIN32
#include <windows.h>

#include "resources/bare_player_id.h"
#include "utils/win_util.h"
#endif

bool ReadEmbeddedPlayer(std::vector<std::uint8_t>* bytes) {
  bytes->clear();
#ifdef _WIN32
  const ResourceBytes found = FindResourceBytes(nullptr, IDR_BARE_PLAYER, MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (found.data == nullptr || found.size == 0) return false;
  bytes->assign(found.data, found.data + found.size);
  return true;
#else
  return false;
#endif
}

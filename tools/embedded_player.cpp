#include "tools/embedded_player.h"

#ifdef _WIN32
#include <windows.h>

#include "resources/bare_player_id.h"
#endif

bool ReadEmbeddedPlayer(std::vector<std::uint8_t>* bytes) {
  bytes->clear();
#ifdef _WIN32
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_BARE_PLAYER), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (found == nullptr) return false;
  HGLOBAL loaded = LoadResource(nullptr, found);
  const DWORD size = SizeofResource(nullptr, found);
  const auto* data = loaded != nullptr ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  if (data == nullptr || size == 0) return false;
  bytes->assign(data, data + size);
  return true;
#else
  return false;
#endif
}

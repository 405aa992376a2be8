// Clip playback comes with its own change; until then a media question shows
// its empty host and its buttons do nothing.
#include "media/media_player.h"

bool SetUpQuestionPlayer(HWND, int) { return true; }

void PlayQuestionClip(int) {}

void StopLastClip() {}

const char* CurrentClipPath() { return ""; }

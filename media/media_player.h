#ifndef VELBO_MEDIA_MEDIA_PLAYER_H
#define VELBO_MEDIA_MEDIA_PLAYER_H

#include <windows.h>

// The clip players of the audio and video layouts, as the question page uses
// them.

// Puts question `question`'s player into its host window. False when no
// player can be made: the page then stops building at this question.
bool SetUpQuestionPlayer(HWND host, int question);

// Play button of `question`: stops every player, removes the last clip's
// file, writes this question's clip out and plays it from the start.
void PlayQuestionClip(int question);

// Any stop button: stops the clip started last and removes its file.
void StopLastClip();

// Name of the clip file written last; "" before any.
const char* CurrentClipPath();

#endif

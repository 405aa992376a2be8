#ifndef VELBO_MEDIA_MEDIA_PLAYER_H
#define VELBO_MEDIA_MEDIA_PLAYER_H

#include <windows.h>

// The clip players of the audio and video layouts, as the question page uses
// them. Every question position (1 to 96) has a slot: its host window, its
// player and the player's controls, and whether its clip plays.

// Puts question `question`'s player into its host window. When no player
// can be made (no media-player control, no "atl.dll" or no export), the
// host stays empty and the question's play button says so once; the page
// builds on either way.
void SetUpQuestionPlayer(HWND host, int question);

// Play button of `question`: stops every player, removes the last clip's
// file, writes this question's clip out and plays it from the start. Pressing
// it again restarts the clip; there is no pause.
void PlayQuestionClip(int question);

// Any stop button: stops the clip started last and removes its file.
void StopLastClip();

// Name of the clip file written last; "" before any, and after a clip that
// could not be written.
const char* CurrentClipPath();

// The page closes: the clip started last is let go of by its player and its
// file deleted.
void DeleteLastClip();

// Writes clip resource `resource_id` ("IMG", this program's own) into the
// current directory under the name its first bytes give, and makes it the
// current clip path. Returns 1 when every byte was written, 0 otherwise: no
// resource (silently), or one that cannot be loaded or written out (with the
// message of `clip_kind`, 1 audio or 2 video). `window` is not used.
int ExtractMediaClip(HWND window, int resource_id, int clip_kind);

// Where question `question`'s player is in its clip, in seconds; false when
// the question has no player or the player cannot say.
bool QuestionClipPosition(int question, double* seconds);
// 1 while question `question`'s clip was started and not stopped since, 0
// otherwise.
int QuestionPlayState(int question);

#endif

#ifndef VELBO_MEDIA_MEDIA_SUPPORT_H
#define VELBO_MEDIA_MEDIA_SUPPORT_H

#include <windows.h>

#include "package/quiz_model.h"

// Prepares clip playback for the audio and video layouts; the other layouts
// need nothing.
void StartMediaSupport(QuizModel* model);

// Undoes StartMediaSupport after the message loop.
void StopMediaSupport(HWND main_window);

#endif

// Clip playback. Players are hosted only by quizzes of the audio and video
// layouts; until those are supported nothing needs starting or stopping.
#include "media/media_support.h"

void StartMediaSupport(QuizModel*) {}

void StopMediaSupport(HWND) {}

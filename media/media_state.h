#ifndef VELBO_MEDIA_MEDIA_STATE_H
#define VELBO_MEDIA_MEDIA_STATE_H

#include <windows.h>
#include <unknwn.h>

#include "package/quiz_model.h"

// What media start-up prepares for the players, shared by the media files.

// "atl.dll"'s AtlAxAttachControl: puts an ActiveX control into a window.
using AttachControlProc = HRESULT(WINAPI*)(IUnknown* control, HWND host, IUnknown** container);

struct MediaSupport {
  QuizModel* model = nullptr;
  HMODULE container_library = nullptr;
  AttachControlProc attach_control = nullptr;
  bool com_initialised = false;
};

extern MediaSupport g_media;

// Only the audio and video layouts have clips.
inline bool IsMediaLayout(const QuizModel* model) {
  return model != nullptr && (model->layout == kLayoutAudio || model->layout == kLayoutVideo);
}

// Lets go of every question's player; COM must still be initialised.
void ReleaseQuestionPlayers();

#endif

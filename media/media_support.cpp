// Media start-up and shutdown. Only quizzes of the audio and video layouts
// load the control container and initialise COM; the others never touch
// either.
#include "media/media_support.h"

#include <objbase.h>

#include "media/media_state.h"

MediaSupport g_media;

void StartMediaSupport(QuizModel* model) {
  g_media.model = model;
  if (!IsMediaLayout(model)) return;
  g_media.container_library = LoadLibraryA("atl.dll");
  if (g_media.container_library == nullptr) return;
  g_media.attach_control = reinterpret_cast<AttachControlProc>(
      reinterpret_cast<void*>(GetProcAddress(g_media.container_library, "AtlAxAttachControl")));
  // Without the export no player can be hosted, so COM stays as it was.
  if (g_media.attach_control == nullptr) return;
  g_media.com_initialised = SUCCEEDED(CoInitialize(nullptr));
}

// The main window goes first: with it go the host windows, and with them
// the containers' hold on the players. Ours are released while COM is
// still up.
void StopMediaSupport(HWND main_window) {
  if (!IsMediaLayout(g_media.model)) return;
  DestroyWindow(main_window);
  ReleaseQuestionPlayers();
  if (g_media.com_initialised) CoUninitialize();
  g_media.com_initialised = false;
  if (g_media.container_library != nullptr) FreeLibrary(g_media.container_library);
  g_media.container_library = nullptr;
  g_media.attach_control = nullptr;
  g_media.model = nullptr;  // the shell frees it next
}

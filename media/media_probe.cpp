// The media probe of the test players (media/media_probe.h): made before the
// program's entry runs, answered by the GUI thread's message loop.
#include "media/media_probe.h"

#include <windows.h>

#include "media/media_player.h"

namespace {

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const int question = static_cast<int>(wparam);
  switch (message) {
    case kMediaProbePosition: {
      double seconds = 0;
      if (!QuestionClipPosition(question, &seconds) || seconds < 0) return -1;
      return static_cast<LRESULT>(seconds * 1000.0 + 0.5);
    }
    case kMediaProbePlayState:
      return QuestionPlayState(question);
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

HWND MakeProbe() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kMediaProbeClass;
  if (RegisterClassA(&wc) == 0) return nullptr;
  return CreateWindowExA(0, kMediaProbeClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         wc.hInstance, nullptr);
}

const HWND g_probe = MakeProbe();

}  // namespace

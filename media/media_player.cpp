// The players of the audio and video layouts: one Windows Media Player
// control per question, hosted in the question's host window through the
// container of "atl.dll", and the clip files they play.
//
// The control is driven defensively. Its automatic start is switched off,
// so that setting a clip only opens it; a play that fails is followed by a
// stop, which frees what the failed play left half built (a further play
// on that would crash some versions of the control); results are checked
// with SUCCEEDED, since success codes other than S_OK occur; put_uiMode may
// be unimplemented, which does no harm.
#include "media/media_player.h"

#include <objbase.h>
#include <oleauto.h>
#include <wmp.h>

#include <cstring>

#include "media/clip_kind.h"
#include "media/media_state.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"
#include "utils/scoped_win.h"
#include "utils/win_util.h"

namespace {

const char kMessageCaption[] = "Velbo";
constexpr int kUrlChars = 512;

constexpr int kPlayStopped = 0;
constexpr int kPlayPlaying = 1;

struct MediaSlot {
  HWND host = nullptr;
  IUnknown* container = nullptr;  // the control's site in the host window
  IWMPPlayer* player = nullptr;
  IWMPControls* controls = nullptr;
  int play_state = kPlayStopped;
};

MediaSlot g_slots[kMediaButtonCount];
char g_clip_path[kClipPathSize] = "";
int g_current_clip = 0;          // question of the clip started last; 0 for none
bool g_told_no_player = false;   // the no-player message is shown once

MediaSlot* SlotOf(int question) {
  if (question < 1 || question > kMediaButtonCount) return nullptr;
  return &g_slots[question - 1];
}

void ShowClipMessage(const char* text) {
  if (text != nullptr) MessageBoxA(nullptr, text, kMessageCaption, MB_OK);
}

template <typename T>
void Release(T** pointer) {
  if (*pointer != nullptr) (*pointer)->Release();
  *pointer = nullptr;
}

// A new player for `host`, ready to be handed clips, or false.
bool MakePlayer(HWND host, MediaSlot* slot) {
  ComPtr<IWMPPlayer> player;
  HRESULT hr = CoCreateInstance(
      __uuidof(WindowsMediaPlayer), nullptr,
      CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER, __uuidof(IWMPPlayer),
      player.OutVoid());
  if (hr != S_OK || !player) return false;
  // The container is asked for, and kept: some versions of the library only
  // set the control up in the window when they can hand the container back.
  ComPtr<IUnknown> container;
  ComPtr<IWMPControls> controls;
  ComPtr<IWMPSettings> settings;
  const bool ready = SUCCEEDED(g_media.attach_control(player.Get(), host, container.Out())) &&
                     SUCCEEDED(player->get_controls(controls.Out())) && controls &&
                     SUCCEEDED(player->get_settings(settings.Out())) && settings &&
                     SUCCEEDED(settings->put_autoStart(VARIANT_FALSE));
  if (!ready) return false;
  // No buttons or status bar of the control's own; not every control can.
  ScopedBstr none(L"none");
  if (none.Get() != nullptr) player->put_uiMode(none.Get());
  slot->container = container.Release();
  slot->player = player.Release();
  slot->controls = controls.Release();
  return true;
}

void StopSlot(MediaSlot* slot) {
  slot->play_state = kPlayStopped;
  if (slot->controls != nullptr) slot->controls->stop();
}

// Lets the slot's player go of its clip file: stopped, a player may keep
// the file open, and a file held open cannot be deleted nor written again.
// A player that cannot close its clip is handed an empty one instead.
void ReleaseClip(MediaSlot* slot) {
  if (slot == nullptr || slot->player == nullptr) return;
  if (slot->controls != nullptr) slot->controls->stop();
  if (SUCCEEDED(slot->player->close())) return;
  ScopedBstr none(L"");
  if (none.Get() != nullptr) slot->player->put_URL(none.Get());
}

// The last clip's file goes, once its player has let go of it.
void DeleteCurrentClipFile() {
  if (g_clip_path[0] == '\0') return;
  ReleaseClip(SlotOf(g_current_clip));
  DeleteFileA(g_clip_path);
}

// Hands the current clip file to the slot's player and plays it.
void PlayCurrentClip(MediaSlot* slot) {
  wchar_t url[kUrlChars];
  if (MultiByteToWideChar(CP_ACP, 0, g_clip_path, -1, url, kUrlChars) == 0) return;
  ScopedBstr url_string(url);
  if (url_string.Get() == nullptr) return;
  const HRESULT opened = slot->player->put_URL(url_string.Get());
  if (SUCCEEDED(opened) && SUCCEEDED(slot->controls->play())) {
    slot->play_state = kPlayPlaying;
    return;
  }
  // Frees whatever the failed attempt left, so that the next play is safe.
  slot->controls->stop();
}

}  // namespace

void SetUpQuestionPlayer(HWND host, int question) {
  MediaSlot* slot = SlotOf(question);
  if (slot == nullptr || !IsMediaLayout(g_media.model)) return;
  slot->host = host;
  if (slot->player != nullptr) return;
  if (g_media.attach_control == nullptr || !g_media.com_initialised) return;
  MakePlayer(host, slot);
}

void PlayQuestionClip(int question) {
  const QuizModel* model = g_media.model;
  MediaSlot* slot = SlotOf(question);
  if (slot == nullptr || !IsMediaLayout(model)) return;
  for (int i = 0; i < model->question_count && i < kMediaButtonCount; ++i) {
    if (g_slots[i].controls != nullptr) StopSlot(&g_slots[i]);
  }
  DeleteCurrentClipFile();
  g_current_clip = question;
  if (slot->controls == nullptr) {
    if (question <= model->question_count && !g_told_no_player) {
      g_told_no_player = true;
      ShowClipMessage(kNoClipPlayerText);
    }
    return;
  }
  const int clip_kind = static_cast<int>(model->layout) - 1;
  if (ExtractMediaClip(slot->host, QuestionResourceId(question), clip_kind) == 0) return;
  PlayCurrentClip(slot);
}

void StopLastClip() {
  if (!IsMediaLayout(g_media.model)) return;
  MediaSlot* slot = SlotOf(g_current_clip);
  if (slot == nullptr || slot->controls == nullptr) return;
  StopSlot(slot);
  DeleteCurrentClipFile();
}

const char* CurrentClipPath() { return g_clip_path; }

void DeleteLastClip() { DeleteCurrentClipFile(); }

int ExtractMediaClip(HWND, int resource_id, int clip_kind) {
  const ResourceBytes clip =
      FindResourceBytes(GetModuleHandleA(nullptr), resource_id, kPictureResourceType);
  if (!clip.found) return 0;
  if (clip.data == nullptr) {
    ShowClipMessage(ClipLoadFailureText(clip_kind));
    return 0;
  }
  const std::uint8_t* bytes = clip.data;
  const DWORD size = clip.size;

  const char* prefix = g_media.model != nullptr ? g_media.model->media_prefix : "";
  if (!FormatClipFileName(prefix, resource_id, SniffClipExtension(bytes, size), g_clip_path,
                          sizeof g_clip_path)) {
    ShowClipMessage(ClipLoadFailureText(clip_kind));
    return 0;
  }
  ScopedHandle file(CreateFileA(g_clip_path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    // Whatever holds that name is not ours to delete later.
    g_clip_path[0] = '\0';
    ShowClipMessage(ClipLoadFailureText(clip_kind));
    return 0;
  }
  DWORD written = 0;
  const bool complete = WriteFile(file.Get(), bytes, size, &written, nullptr) && written == size;
  file.Close();
  if (!complete) {
    // A clip cut short is no clip: it goes, and the player is not given it.
    DeleteFileA(g_clip_path);
    g_clip_path[0] = '\0';
    ShowClipMessage(ClipLoadFailureText(clip_kind));
    return 0;
  }
  return 1;
}

bool QuestionClipPosition(int question, double* seconds) {
  MediaSlot* slot = SlotOf(question);
  if (slot == nullptr || slot->controls == nullptr) return false;
  return SUCCEEDED(slot->controls->get_currentPosition(seconds));
}

int QuestionPlayState(int question) {
  MediaSlot* slot = SlotOf(question);
  return slot != nullptr ? slot->play_state : kPlayStopped;
}

void ReleaseQuestionPlayers() {
  for (MediaSlot& slot : g_slots) {
    ReleaseClip(&slot);
    Release(&slot.controls);
    Release(&slot.container);
    Release(&slot.player);
    slot.host = nullptr;
    slot.play_state = kPlayStopped;
  }
  g_current_clip = 0;
  // Whatever a player still held is free now: the last clip's file goes for
  // good.
  if (g_clip_path[0] != '\0') DeleteFileA(g_clip_path);
}

// Clips in a real player. tests/win/quizzes/media_audio.toml holds WAV and
// MP3 clips (question 6 has none), media_video.toml uncompressed AVI clips
// (tests/win/clips/make_clips.sh makes them). A play button writes its
// question's clip into the working folder under the name its first bytes
// give and plays it; any play button first stops every clip and removes the
// last clip's file; a stop button acts on the clip started last; closing
// removes the last clip's file. Whether a control plays is read through the
// media probe of the test players (media/media_probe.h): the position of a
// playing clip moves. The tests run with the null sound device that
// scripts/with-wine.sh sets up, so that the control really plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "media/media_probe.h"
#include "resources/page_ids.h"
#include "resources/quiz_resources.h"
#include "player_harness.h"

namespace e2e {
namespace {

constexpr char kAudioPlayer[] = "velbo-q-media_audio.exe";
constexpr char kVideoPlayer[] = "velbo-q-media_video.exe";
constexpr char kAudioFailure[] = "Impossible de charger le fichier audio.";
constexpr char kVideoFailure[] = "Impossible de charger le fichier vid\xE9" "o.";
constexpr char kNoPlayer[] =
    "Les extraits audio et vid\xE9" "o ne peuvent pas \xEAtre lus sur cet ordinateur.";

// Clip resource `id` ("IMG") of a player beside this driver: what its clip
// file must hold.
std::string ClipResource(const std::string& exe, int id) {
  HMODULE module =
      LoadLibraryExA((DriverFolder() + exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return std::string();
  std::string bytes;
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), "IMG");
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const char* data = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (data != nullptr) bytes.assign(data, SizeofResource(module, resource));
  FreeLibrary(module);
  return bytes;
}

// A copy of a player, beside this driver, for which Wine's loader refuses
// one DLL: Wine reads the DLL overrides of a program from
// HKCU\Software\Wine\AppDefaults\<program>\DllOverrides when it starts
// (an override in the environment of this driver would not reach the
// players it starts). The copy and its key go when this object does.
class PlayerWithoutDll {
 public:
  PlayerWithoutDll(const char* exe, const char* copy, const char* dll)
      : copy_(copy), key_(std::string("Software\\Wine\\AppDefaults\\") + copy) {
    ready_ = CopyFileA((DriverFolder() + exe).c_str(), (DriverFolder() + copy).c_str(), FALSE);
    HKEY overrides = nullptr;
    ready_ = ready_ && RegCreateKeyExA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str(), 0,
                                       nullptr, 0, KEY_SET_VALUE, nullptr, &overrides,
                                       nullptr) == ERROR_SUCCESS;
    if (overrides != nullptr) {
      // An empty load order: the DLL is never loaded.
      ready_ = ready_ && RegSetValueExA(overrides, dll, 0, REG_SZ,
                                        reinterpret_cast<const BYTE*>(""), 1) == ERROR_SUCCESS;
      RegCloseKey(overrides);
    }
  }
  ~PlayerWithoutDll() {
    RegDeleteKeyA(HKEY_CURRENT_USER, (key_ + "\\DllOverrides").c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
    DeleteFileA((DriverFolder() + copy_).c_str());
  }
  bool ready() const { return ready_; }

 private:
  std::string copy_;
  std::string key_;
  bool ready_ = false;
};

// A started media player, its question page and its media probe.
class MediaPage {
 public:
  explicit MediaPage(const char* exe) : player_(exe) {}

  Player& player() { return player_; }
  HWND main_window() const { return main_; }
  HWND page() const { return page_; }
  HWND Item(int id) const { return GetDlgItem(page_, id); }

  void Start() {
    ASSERT_TRUE(player_.Start()) << player_.error();
    main_ = player_.WaitUntilReady();
    ASSERT_NE(main_, nullptr) << player_.exe_name() << " did not come up";
    Panels panels;
    ASSERT_TRUE(FindPanels(main_, &panels));
    page_ = panels.page;
    probe_ = FindProbe();
  }

  // A click on a play or stop button, posted as a real click arrives (a sent
  // one would wait for any message box it opens); returns once it has been
  // handled.
  bool Press(int id) {
    HWND button = Item(id);
    return button != nullptr && PostMessageA(button, BM_CLICK, 0, 0) != 0 &&
           Settle(Item(AnswerBoxId(1)));
  }

  // Where question q's player is in its clip, in milliseconds; -1 when it
  // has no player or cannot say, -2 when the probe did not answer.
  long Position(int q) const { return Ask(kMediaProbePosition, q); }
  long PlayState(int q) const { return Ask(kMediaProbePlayState, q); }

  // Whether question q's clip moves on over a third of a second.
  bool Moving(int q) const {
    long before = Position(q);
    Sleep(350);
    long after = Position(q);
    return before >= 0 && after > before;
  }
  // Waits until question q's clip has started and moves on.
  bool WaitPlaying(int q) const {
    return WaitUntil([&] { return Position(q) > 0; }, kStepTimeoutMs) && Moving(q);
  }

  bool HasProbe() const { return probe_ != nullptr; }

 private:
  HWND FindProbe() const {
    HWND probe = nullptr;
    while ((probe = FindWindowExA(HWND_MESSAGE, probe, kMediaProbeClass, nullptr)) != nullptr) {
      DWORD pid = 0;
      GetWindowThreadProcessId(probe, &pid);
      if (pid == player_.pid()) return probe;
    }
    return nullptr;
  }

  long Ask(unsigned message, int q) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(probe_, message, static_cast<WPARAM>(q), 0, SMTO_NORMAL,
                             kStepTimeoutMs, &result)) {
      return -2;
    }
    return static_cast<long>(static_cast<LONG_PTR>(result));
  }

  Player player_;
  HWND main_ = nullptr;
  HWND page_ = nullptr;
  HWND probe_ = nullptr;
};

// The message box of this player that shows now, or null.
HWND VisibleBox(Player& player) {
  for (HWND box : player.MessageBoxes()) {
    if (IsWindowVisible(box)) return box;
  }
  return nullptr;
}

HWND WaitForBox(Player& player) {
  HWND box = nullptr;
  WaitUntil([&] { return (box = VisibleBox(player)) != nullptr; }, kStepTimeoutMs);
  return box;
}

bool CloseBox(Player& player, HWND box) {
  return PressOk(box) && WaitUntil([&] { return VisibleBox(player) == nullptr; }, kStepTimeoutMs);
}

struct ClipCase {
  const char* exe;
  int question;
  const char* file;  // the clip file it writes
};

// The clip goes out byte for byte under the name its first bytes give, and
// plays; a stop button, whichever, stops it and removes the file; and the
// player closes normally.
TEST(MediaPlayback, PlayWritesTheClipUnderItsSniffedNameAndPlaysIt) {
  const ClipCase cases[] = {
      {kAudioPlayer, 3, "velbo403.WAV"},
      {kAudioPlayer, 2, "velbo402.MP3"},
      {kVideoPlayer, 3, "velbo403.AVI"},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + " " + c.file);
    MediaPage page(c.exe);
    ASSERT_NO_FATAL_FAILURE(page.Start());
    ASSERT_TRUE(page.HasProbe());
    EXPECT_EQ(page.PlayState(c.question), 0);
    EXPECT_FALSE(page.Moving(c.question));

    ASSERT_TRUE(page.Press(PlayId(c.question)));
    ASSERT_TRUE(WaitUntil([&] { return page.player().WorkingFileExists(c.file); }, kStepTimeoutMs));
    EXPECT_TRUE(page.WaitPlaying(c.question));
    EXPECT_EQ(page.PlayState(c.question), 1);
    const std::string expected = ClipResource(c.exe, QuestionResourceId(c.question));
    ASSERT_GT(expected.size(), 1000u);
    std::optional<std::string> written = page.player().ReadWorkingFile(c.file);
    ASSERT_TRUE(written.has_value()) << "the clip file cannot be read while it plays";
    EXPECT_TRUE(*written == expected) << "the clip file differs from the clip";
    EXPECT_EQ(VisibleBox(page.player()), nullptr);

    ASSERT_TRUE(page.Press(StopId(1)));
    EXPECT_EQ(page.PlayState(c.question), 0);
    EXPECT_FALSE(page.Moving(c.question));
    EXPECT_TRUE(WaitUntil([&] { return !page.player().WorkingFileExists(c.file); }, kStepTimeoutMs))
        << "stop left the clip file behind";

    DWORD exit_code = 1;
    ASSERT_TRUE(page.player().Close(&exit_code));
    EXPECT_EQ(exit_code, 0u);
  }
}

// Play on question 2 while question 1 plays: 1 stops and its file goes (the
// control lets go of a file once stopped, so the deletion is not left
// pending), 2 plays. The same play button again restarts its clip. A stop
// button of another question stops the clip started last. Play works again
// after a stop.
TEST(MediaPlayback, PlayAndStopActOnTheRightClips) {
  MediaPage page(kAudioPlayer);
  ASSERT_NO_FATAL_FAILURE(page.Start());
  Player& player = page.player();

  ASSERT_TRUE(page.Press(PlayId(1)));
  ASSERT_TRUE(page.WaitPlaying(1));
  ASSERT_TRUE(player.WorkingFileExists("velbo401.WAV"));

  ASSERT_TRUE(page.Press(PlayId(2)));
  EXPECT_TRUE(page.WaitPlaying(2));
  EXPECT_TRUE(player.WorkingFileExists("velbo402.MP3"));
  EXPECT_EQ(page.PlayState(1), 0);
  EXPECT_EQ(page.PlayState(2), 1);
  EXPECT_FALSE(page.Moving(1));
  EXPECT_TRUE(WaitUntil([&] { return !player.WorkingFileExists("velbo401.WAV"); }, kStepTimeoutMs))
      << "question 1's clip file is still there";

  // Restart: the position goes back to the start.
  ASSERT_TRUE(WaitUntil([&] { return page.Position(2) >= 800; }, kStepTimeoutMs));
  const long before = page.Position(2);
  ASSERT_TRUE(page.Press(PlayId(2)));
  EXPECT_TRUE(page.WaitPlaying(2));
  EXPECT_LT(page.Position(2), before);
  EXPECT_TRUE(player.WorkingFileExists("velbo402.MP3"));

  // Question 5's stop button stops question 2, started last.
  ASSERT_TRUE(page.Press(StopId(5)));
  EXPECT_EQ(page.PlayState(2), 0);
  EXPECT_FALSE(page.Moving(2));
  EXPECT_TRUE(WaitUntil([&] { return !player.WorkingFileExists("velbo402.MP3"); }, kStepTimeoutMs));
  // A second stop has nothing left to do.
  ASSERT_TRUE(page.Press(StopId(5)));
  EXPECT_TRUE(player.Running());

  ASSERT_TRUE(page.Press(PlayId(4)));
  EXPECT_TRUE(page.WaitPlaying(4));
  EXPECT_TRUE(player.WorkingFileExists("velbo404.MP3"));
  EXPECT_EQ(VisibleBox(player), nullptr);
}

// The clip files of a player's working folder (velbo4NN.EXT).
std::vector<std::string> ClipFiles(const Player& player) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((player.working_folder() + "velbo4*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    names.push_back(entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return names;
}

// A clip's control lets go of its file before the file is deleted or
// written again: the same clip played twice, then stopped, then the player
// closed, shows no message and leaves no clip file behind.
TEST(MediaPlayback, ClipFilesAreLetGoBeforeTheyAreDeletedOrWrittenAgain) {
  const ClipCase cases[] = {
      {kAudioPlayer, 1, "velbo401.WAV"},
      {kVideoPlayer, 3, "velbo403.AVI"},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + " " + c.file);
    MediaPage page(c.exe);
    ASSERT_NO_FATAL_FAILURE(page.Start());
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(page.Press(PlayId(c.question)));
      EXPECT_TRUE(page.WaitPlaying(c.question)) << "round " << round;
      EXPECT_EQ(ClipFiles(page.player()), std::vector<std::string>{c.file});
    }
    ASSERT_TRUE(page.Press(StopId(c.question)));
    EXPECT_TRUE(WaitUntil([&] { return ClipFiles(page.player()).empty(); }, kStepTimeoutMs));
    EXPECT_EQ(VisibleBox(page.player()), nullptr);
    DWORD exit_code = 1;
    ASSERT_TRUE(page.player().Close(&exit_code));
    EXPECT_EQ(exit_code, 0u);
    EXPECT_TRUE(ClipFiles(page.player()).empty());
  }
}

// Closing the page removes the clip file of the clip started last, while it
// plays.
TEST(MediaPlayback, ClosingRemovesTheLastClipFile) {
  const ClipCase cases[] = {
      {kAudioPlayer, 4, "velbo404.MP3"},
      {kVideoPlayer, 2, "velbo402.AVI"},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + " " + c.file);
    MediaPage page(c.exe);
    ASSERT_NO_FATAL_FAILURE(page.Start());
    ASSERT_TRUE(page.Press(PlayId(c.question)));
    ASSERT_TRUE(page.WaitPlaying(c.question));
    ASSERT_TRUE(page.player().WorkingFileExists(c.file));
    DWORD exit_code = 1;
    ASSERT_TRUE(page.player().Close(&exit_code));
    EXPECT_EQ(exit_code, 0u);
    EXPECT_FALSE(page.player().WorkingFileExists(c.file));
  }
}

// A clip file that cannot be created (a folder holds its name) is reported
// with the clip kind's message, the player is not handed it, the folder is
// left alone, and the next clip plays.
TEST(MediaPlayback, ClipThatCannotBeWrittenIsReported) {
  const struct {
    const char* exe;
    const char* file;
    const char* message;
  } cases[] = {
      {kAudioPlayer, "velbo403.WAV", kAudioFailure},
      {kVideoPlayer, "velbo403.AVI", kVideoFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    MediaPage page(c.exe);
    Player& player = page.player();
    ASSERT_TRUE(player.PrepareFolder());
    ASSERT_TRUE(player.MakeWorkingSubfolder(c.file));
    ASSERT_NO_FATAL_FAILURE(page.Start());

    ASSERT_TRUE(page.Press(PlayId(3)));
    HWND box = WaitForBox(player);
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(MessageBoxText(box), c.message);
    ASSERT_TRUE(CloseBox(player, box));
    EXPECT_EQ(page.PlayState(3), 0);
    EXPECT_FALSE(page.Moving(3));

    ASSERT_TRUE(page.Press(PlayId(1)));
    EXPECT_TRUE(page.WaitPlaying(1));
    EXPECT_EQ(VisibleBox(player), nullptr);
    DWORD exit_code = 1;
    ASSERT_TRUE(player.Close(&exit_code));
    EXPECT_EQ(exit_code, 0u);
    EXPECT_TRUE(player.WorkingFileExists(c.file)) << "the folder in the clip's way was removed";
    EXPECT_TRUE(player.RemoveWorkingSubfolder(c.file));
  }
}

// A question without a clip: its play button stops the others and plays
// nothing, silently.
TEST(MediaPlayback, QuestionWithoutClipPlaysNothing) {
  MediaPage page(kAudioPlayer);
  ASSERT_NO_FATAL_FAILURE(page.Start());
  ASSERT_TRUE(page.Press(PlayId(1)));
  ASSERT_TRUE(page.WaitPlaying(1));

  ASSERT_TRUE(page.Press(PlayId(6)));
  EXPECT_EQ(VisibleBox(page.player()), nullptr);
  EXPECT_FALSE(page.Moving(1));
  EXPECT_EQ(page.PlayState(6), 0);
  EXPECT_TRUE(WaitUntil([&] { return !page.player().WorkingFileExists("velbo401.WAV"); },
                        kStepTimeoutMs));
  for (const char* name : {"velbo406.WAV", "velbo406.MP3", "velbo406.XXX"}) {
    EXPECT_FALSE(page.player().WorkingFileExists(name)) << name;
  }
  ASSERT_TRUE(page.Press(StopId(6)));
  ASSERT_TRUE(page.Press(PlayId(5)));
  EXPECT_TRUE(page.WaitPlaying(5));
}

// A clip the control cannot play (question 7: a WAVE header over text) is
// written out but does not play, and the failed play is undone: Wine's
// control crashes on a play that follows a failed one unless a stop came
// between. Playing it again, and other clips after it, keeps working.
TEST(MediaPlayback, ClipThatCannotPlayLeavesThePlayerWorking) {
  MediaPage page(kAudioPlayer);
  ASSERT_NO_FATAL_FAILURE(page.Start());
  Player& player = page.player();
  ASSERT_TRUE(page.Press(PlayId(7)));
  EXPECT_TRUE(player.WorkingFileExists("velbo407.WAV"));
  EXPECT_EQ(page.PlayState(7), 0);
  EXPECT_FALSE(page.Moving(7));
  EXPECT_EQ(VisibleBox(player), nullptr);

  ASSERT_TRUE(page.Press(PlayId(7)));
  ASSERT_TRUE(player.Running());
  ASSERT_TRUE(page.Press(PlayId(1)));
  EXPECT_TRUE(page.WaitPlaying(1));
  ASSERT_TRUE(page.Press(PlayId(7)));
  ASSERT_TRUE(page.Press(PlayId(7)));
  ASSERT_TRUE(page.Press(StopId(1)));
  ASSERT_TRUE(page.Press(PlayId(2)));
  EXPECT_TRUE(page.WaitPlaying(2));
  DWORD exit_code = 1;
  ASSERT_TRUE(player.Close(&exit_code));
  EXPECT_EQ(exit_code, 0u);
  EXPECT_FALSE(player.WorkingFileExists("velbo402.MP3"));
}

// The video player sits in its 260 x 200 host: the control's own window
// fills the host inside its border, and draws there. (Wine's control draws
// a red placeholder reading "FIXME: WMP" rather than the clip's frames; the
// screenshot media_video shows it.)
TEST(MediaPlayback, VideoControlFillsItsHost) {
  MediaPage page(kVideoPlayer);
  ASSERT_NO_FATAL_FAILURE(page.Start());
  HWND host = page.Item(PictureId(1));
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(ChildBox(host).width, 260);
  EXPECT_EQ(ChildBox(host).height, 200);
  HWND control = GetWindow(host, GW_CHILD);
  ASSERT_NE(control, nullptr) << "the host holds no control";
  EXPECT_EQ(ChildBox(control), ClientBox(host)) << ClassName(control);
  ASSERT_TRUE(page.Press(PlayId(1)));
  ASSERT_TRUE(page.WaitPlaying(1));
  EXPECT_TRUE(KeepScreenshot(ScreenBox(page.main_window()), "media_video"));
  // Whatever the control draws, it is not the page's background (#102030).
  const std::vector<DWORD> pixels = CaptureScreen(ScreenBox(control));
  ASSERT_FALSE(pixels.empty());
  int background = 0;
  for (DWORD pixel : pixels) {
    if (pixel == 0x102030) ++background;
  }
  EXPECT_LT(background, static_cast<int>(pixels.size()) / 10);
}

// Only the audio and video layouts load the control container, "atl.dll".
TEST(MediaStartup, ContainerLibraryOnlyInMediaLayouts) {
  const struct {
    const char* exe;
    bool loads_container;
  } cases[] = {
      {"velbo-q-page_text.exe", false},
      {"velbo-q-page_pictures.exe", false},
      {kAudioPlayer, true},
      {kVideoPlayer, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    MediaPage page(c.exe);
    ASSERT_NO_FATAL_FAILURE(page.Start());
    const std::vector<std::string> modules = page.player().ModuleNames();
    auto loaded = [&](const char* name) {
      for (const std::string& m : modules) {
        if (m == name) return true;
      }
      return false;
    };
    ASSERT_TRUE(loaded("kernel32.dll")) << "the module list cannot be read";
    EXPECT_EQ(loaded("atl.dll"), c.loads_container);
  }
}

// A computer without the media-player control, or without the container
// library: every question keeps its controls and answers as usual, the hosts
// stay empty, and the first play button pressed says once that clips cannot
// be played here.
TEST(MediaWithoutPlayer, QuestionsKeepTheirControlsAndPlaySaysSoOnce) {
  const struct {
    const char* dll;
    const char* copy;
  } cases[] = {
      {"wmp", "velbo-q-media_no_wmp.exe"},
      {"atl", "velbo-q-media_no_atl.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dll);
    PlayerWithoutDll without(kAudioPlayer, c.copy, c.dll);
    ASSERT_TRUE(without.ready());
    MediaPage page(c.copy);
    ASSERT_NO_FATAL_FAILURE(page.Start());
    Player& player = page.player();
    EXPECT_EQ(VisibleBox(player), nullptr);
    for (int q = 1; q <= 6; ++q) {
      SCOPED_TRACE(q);
      EXPECT_EQ(WindowText(page.Item(NumberId(q))), std::to_string(q) + ".");
      EXPECT_NE(page.Item(AnswerBoxId(q)), nullptr);
      EXPECT_EQ(WindowText(page.Item(VerdictId(q))), "?");
      EXPECT_NE(page.Item(NoteId(q)), nullptr);
      EXPECT_NE(page.Item(PlayId(q)), nullptr);
      EXPECT_NE(page.Item(StopId(q)), nullptr);
      HWND host = page.Item(PictureId(q));
      ASSERT_NE(host, nullptr);
      EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
      EXPECT_EQ(page.Position(q), -1);
    }

    ASSERT_TRUE(page.Press(PlayId(1)));
    HWND box = WaitForBox(player);
    ASSERT_NE(box, nullptr) << "no message";
    EXPECT_EQ(MessageBoxText(box), kNoPlayer);
    ASSERT_TRUE(CloseBox(player, box));
    EXPECT_FALSE(player.WorkingFileExists("velbo401.WAV"));

    ASSERT_TRUE(page.Press(PlayId(2)));
    ASSERT_TRUE(page.Press(StopId(2)));
    ASSERT_TRUE(page.Press(PlayId(1)));
    EXPECT_EQ(VisibleBox(player), nullptr) << "the message came again";

    if (std::string(c.dll) == "atl") {
      EXPECT_FALSE(page.player().ModuleNames().empty());
      for (const std::string& m : page.player().ModuleNames()) EXPECT_NE(m, "atl.dll");
    }

    // Answering goes on as usual.
    ASSERT_TRUE(TypeAndPress(page.Item(AnswerBoxId(2)), "Mi", VK_RETURN));
    EXPECT_EQ(WindowText(page.Item(VerdictId(2))), "BRAVO");
    DWORD exit_code = 1;
    ASSERT_TRUE(player.Close(&exit_code));
    EXPECT_EQ(exit_code, 0u);
  }
}

}  // namespace
}  // namespace e2e

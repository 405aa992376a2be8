#ifndef VELBO_TOOLS_PAGE_CLIPS_H
#define VELBO_TOOLS_PAGE_CLIPS_H

// The clips of a quiz's web page: which of the quiz's resources the player
// plays as clips, what each is, and whether a browser can play it.
// Platform-free.
//
// The player plays clips in the audio and video layouts only: question q's
// clip is its "IMG" resource 400 + q, stored as it is, named from its first
// bytes (media/clip_kind.h). Browsers play two of those kinds, WAV and MP3,
// though of WAV only some encodings (PCM, floating point, mu-law, A-law and
// MP3); the others (a WAV compressed otherwise, ADPCM or GSM say, AVI,
// WMV, MPEG, and bytes the player cannot name) play in the Windows player
// only.

#include <cstdint>
#include <vector>

#include "tools/pe_resources.h"

// The layout of a package as the player carries it (kLayoutText to
// kLayoutVideo), or -1 when the player could not read it.
int PackageLayout(const std::vector<std::uint8_t>& package);

// True for the audio and video layouts, whose question resources are clips.
bool IsClipLayout(int layout);

// The kind of a WAV clip in an encoding browsers do not play (UTF-8).
extern const char kCompressedWavKind[];

// True when the WAV file `bytes` is in an encoding browsers play, or does
// not say which: its "fmt " chunk names PCM, floating point, mu-law, A-law
// or MP3, directly or as the extensible format's sub-format.
bool WavEncodingPlaysInBrowsers(const std::vector<std::uint8_t>& bytes);

struct PageClip {
  int question = 0;                     // from 1
  const char* kind = "";                // "WAV", "MP3", kCompressedWavKind, "AVI", "WMV", "MPEG", or "inconnu"
  const char* mime = "";                // "audio/wav" or "audio/mpeg"; "" for a kind browsers do not play
  const PeResource* resource = nullptr;  // its bytes, as stored
};

// The clips of the quiz of `package` among `resources`, in question order:
// none unless the package reads as an audio or video quiz; one a question
// of it that has a clip (the first such resource, as the player finds one).
// The clips point into `resources`.
std::vector<PageClip> FindPageClips(const std::vector<std::uint8_t>& package,
                                    const std::vector<PeResource>& resources);

#endif

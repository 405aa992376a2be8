#ifndef VELBO_MEDIA_CLIP_KIND_H
#define VELBO_MEDIA_CLIP_KIND_H

#include <cstddef>
#include <cstdint>

// What a clip file is called, from the clip's own bytes. Platform-free: the
// player uses it when it writes a clip out, the packing tool when it checks a
// quiz's clips.

// Clip kinds, as the player passes them to extraction: its layout minus one.
constexpr int kClipKindAudio = 1;
constexpr int kClipKindVideo = 2;

// The extension a clip's file gets: "MP3", "WAV", "AVI", "WMV" or "MPG"
// from its first bytes, or "XXX" when they look like none of them. Reads at
// most the first nine bytes; a byte that a short clip lacks matches no test.
const char* SniffClipExtension(const std::uint8_t* bytes, std::size_t size);

// True when the extension names no kind the player knows ("XXX").
bool IsUnknownClipExtension(const char* extension);

// Longest clip file name the player keeps, terminator included.
constexpr std::size_t kClipPathSize = 260;

// The clip file name: `prefix`, "velbo", the resource id in decimal, ".",
// the extension; e.g. "velbo401.MP3". False, with `out` emptied, when it does
// not fit in `out_size` bytes with its terminator.
bool FormatClipFileName(const char* prefix, int resource_id, const char* extension, char* out,
                        std::size_t out_size);

// Texts of the player's clip messages, Windows-1252, caption "Velbo".
// The clip of kind `clip_kind` could not be loaded or written out; null for
// a kind that has no message.
const char* ClipLoadFailureText(int clip_kind);
// This computer has no media-player control (or no container for it).
extern const char kNoClipPlayerText[];

#endif

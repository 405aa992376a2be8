#!/usr/bin/env bash
# Makes the clips of the Windows tests in a folder: sound with sox, video by
# hand.
#
#   tests/win/clips/make_clips.sh OUTDIR
#
# tone_440.wav, tone_550.wav, tone_880.wav: 4 s sine tones, 22.05 kHz mono
# 16-bit PCM. tone_660.mp3, tone_770.mp3: 4 s sine tones, 22.05 kHz mono MP3
# (an MPEG-2 Layer III stream, whose frames begin 0xFF 0xF3).
# bars.avi and bars_green.avi: 4 s of uncompressed 32 x 24 video, 32-bit
# RGB (Wine's video renderer cannot show 24-bit frames), at 5 frames a
# second, with silent 8 kHz sound; the top half orange (#E08020) or green
# (#20C040), the bottom half dark blue (#202060), so that a screenshot
# shows where the video is drawn.
# broken.wav: a RIFF WAVE header followed by text, which no player can
# play.
set -euo pipefail

out=$1
mkdir -p "$out"

for f in 440 550 880; do
  sox -n -r 22050 -c 1 -b 16 "$out/tone_$f.wav" synth 4 sine "$f"
done
for f in 660 770; do
  sox -n -r 22050 -c 1 "$out/tone_$f.mp3" synth 4 sine "$f"
done

# Little-endian numbers as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
    $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}
emit() { printf "$@"; }

# file, top colour as blue green red unused escapes
avi() {
  local file=$1 top=$2
  local width=32 height=24 frames=20 rate=5 sound_rate=8000
  local frame_size=$((width * height * 4))
  local sound_size=$((sound_rate / rate))  # 8-bit mono samples a frame
  local video_strl=$((4 + 8 + 56 + 8 + 40))
  local sound_strl=$((4 + 8 + 56 + 8 + 18))
  local hdrl=$((4 + 8 + 56 + 8 + video_strl + 8 + sound_strl))
  local movi=$((4 + frames * (8 + frame_size + 8 + sound_size)))
  local idx1=$((32 * frames))
  local riff=$((4 + 8 + hdrl + 8 + movi + 8 + idx1))
  # Bottom-up rows: the first half of the rows is the bottom of the picture.
  local half=$((width * height / 2))
  local bottom="" top_half="" silence="" _
  for _ in $(seq "$half"); do
    bottom+='\x60\x20\x20\x00'
    top_half+=$top
  done
  for _ in $(seq "$sound_size"); do silence+='\x80'; done
  {
    emit 'RIFF'; emit "$(le32 $riff)"; emit 'AVI '
    emit 'LIST'; emit "$(le32 $hdrl)"; emit 'hdrl'
    # Main header: microseconds a frame, bytes a second, padding, flags
    # (has index, interleaved), frames, initial frames, streams, buffer,
    # size, reserved.
    emit 'avih'; emit "$(le32 56)"
    emit "$(le32 $((1000000 / rate)))$(le32 $(((frame_size + sound_size) * rate)))$(le32 0)"
    emit "$(le32 $((16 + 256)))$(le32 $frames)$(le32 0)$(le32 2)$(le32 $frame_size)"
    emit "$(le32 $width)$(le32 $height)$(le32 0)$(le32 0)$(le32 0)$(le32 0)"
    # Stream 0, video, uncompressed: header (scale and rate, length, buffer,
    # quality (default), sample size, frame rectangle), then its format, a
    # BITMAPINFOHEADER with 32 bits, BI_RGB.
    emit 'LIST'; emit "$(le32 $video_strl)"; emit 'strl'
    emit 'strh'; emit "$(le32 56)"; emit 'vidsDIB '
    emit "$(le32 0)$(le16 0)$(le16 0)$(le32 0)$(le32 1)$(le32 $rate)$(le32 0)$(le32 $frames)"
    emit "$(le32 $frame_size)$(le32 4294967295)$(le32 0)"
    emit "$(le16 0)$(le16 0)$(le16 $width)$(le16 $height)"
    emit 'strf'; emit "$(le32 40)"
    emit "$(le32 40)$(le32 $width)$(le32 $height)$(le16 1)$(le16 32)$(le32 0)$(le32 $frame_size)"
    emit "$(le32 0)$(le32 0)$(le32 0)$(le32 0)"
    # Stream 1, silence: 8-bit mono PCM. Wine's media player cannot play a
    # clip without sound (setting the volume fails), so the video has some.
    emit 'LIST'; emit "$(le32 $sound_strl)"; emit 'strl'
    emit 'strh'; emit "$(le32 56)"; emit 'auds'; emit "$(le32 0)"
    emit "$(le32 0)$(le16 0)$(le16 0)$(le32 0)$(le32 1)$(le32 $sound_rate)$(le32 0)"
    emit "$(le32 $((sound_size * frames)))$(le32 $sound_size)$(le32 4294967295)$(le32 1)"
    emit "$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
    emit 'strf'; emit "$(le32 18)"
    emit "$(le16 1)$(le16 1)$(le32 $sound_rate)$(le32 $sound_rate)$(le16 1)$(le16 8)$(le16 0)"
    emit 'LIST'; emit "$(le32 $movi)"; emit 'movi'
    for _ in $(seq "$frames"); do
      emit '00db'; emit "$(le32 $frame_size)"
      emit "$bottom"; emit "$top_half"
      emit '01wb'; emit "$(le32 $sound_size)"
      emit "$silence"
    done
    # Index: every chunk a key frame, offsets from the "movi" tag.
    emit 'idx1'; emit "$(le32 $idx1)"
    local offset=4
    for _ in $(seq "$frames"); do
      emit '00db'; emit "$(le32 16)$(le32 $offset)$(le32 $frame_size)"
      offset=$((offset + 8 + frame_size))
      emit '01wb'; emit "$(le32 16)$(le32 $offset)$(le32 $sound_size)"
      offset=$((offset + 8 + sound_size))
    done
  } > "$out/$file"
  local size
  size=$(stat -c %s "$out/$file")
  if [ "$size" -ne $((riff + 8)) ]; then
    echo "make_clips.sh: $file is $size bytes, not $((riff + 8))" >&2
    exit 1
  fi
}

{
  printf 'RIFF\x04\x11\x00\x00WAVE'
  for _ in $(seq 256); do printf 'not a sound chunk'; done
} > "$out/broken.wav"

avi bars.avi '\x20\x80\xe0\x00'
avi bars_green.avi '\x40\xc0\x20\x00'

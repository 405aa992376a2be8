#!/usr/bin/env bash
# Makes the clips of the Windows tests in a folder: sound with sox, video
# with scripts/make_avi.sh.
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

avi_writer=$(cd "$(dirname "$0")/../../.." && pwd)/scripts/make_avi.sh
frame_dir=$(mktemp -d)
trap 'rm -rf "$frame_dir"' EXIT

# file, top colour as blue green red unused escapes
avi() {
  local file=$1 top=$2
  local width=32 height=24 frames=20 rate=5
  # Bottom-up rows: the first half of the rows is the bottom of the picture.
  local half=$((width * height / 2))
  local bottom="" top_half="" _
  for _ in $(seq "$half"); do
    bottom+='\x60\x20\x20\x00'
    top_half+=$top
  done
  # shellcheck disable=SC2059  # the halves are escapes for printf to write
  printf "$bottom$top_half" > "$frame_dir/$file.raw"
  local list=()
  for _ in $(seq "$frames"); do list+=("$frame_dir/$file.raw"); done
  bash "$avi_writer" "$out/$file" "$width" "$height" "$rate" "${list[@]}"
}

{
  printf 'RIFF\x04\x11\x00\x00WAVE'
  for _ in $(seq 256); do printf 'not a sound chunk'; done
} > "$out/broken.wav"

avi bars.avi '\x20\x80\xe0\x00'
avi bars_green.avi '\x40\xc0\x20\x00'

#!/usr/bin/env bash
# Writes an uncompressed AVI clip from raw frames, with a silent sound track.
#
#   scripts/make_avi.sh OUT.avi WIDTH HEIGHT RATE FRAME.raw...
#
# Each FRAME.raw holds WIDTH x HEIGHT pixels of 4 bytes (blue, green, red,
# unused), rows from the bottom of the picture up, as a 32-bit BI_RGB frame
# has them; a file may be named more than once. The clip shows the frames in
# order, RATE a second. Wine's video renderer cannot show 24-bit frames, and
# Wine's media player cannot play a clip without sound (setting the volume
# fails), so every frame carries 8 kHz 8-bit mono silence with it.
set -euo pipefail

if [ $# -lt 5 ]; then
  echo "usage: make_avi.sh OUT.avi WIDTH HEIGHT RATE FRAME.raw..." >&2
  exit 2
fi
file=$1 width=$2 height=$3 rate=$4
shift 4
frame_files=("$@")
for number in "$width" "$height" "$rate"; do
  if ! [[ $number =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "make_avi.sh: WIDTH, HEIGHT and RATE must be whole numbers from 1 to 9999, not '$number'" >&2
    exit 2
  fi
done
frames=${#frame_files[@]}
sound_rate=8000

frame_size=$((width * height * 4))
sound_size=$((sound_rate / rate))  # 8-bit mono samples a frame
# Chunks keep their even sizes, so that no padding is needed between them.
if [ $((sound_rate % rate)) -ne 0 ] || [ $((sound_size % 2)) -ne 0 ]; then
  echo "make_avi.sh: a rate of $rate does not give a whole, even number of sound bytes a frame" >&2
  exit 1
fi
for frame in "${frame_files[@]}"; do
  if [ "$(stat -c %s "$frame")" -ne "$frame_size" ]; then
    echo "make_avi.sh: $frame is not $frame_size bytes (${width} x ${height} x 4)" >&2
    exit 1
  fi
done

# Little-endian numbers as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) \
    $((($1 >> 16) & 255)) $((($1 >> 24) & 255))
}
# shellcheck disable=SC2059  # the arguments are escapes for printf to write
emit() { printf "$@"; }

video_strl=$((4 + 8 + 56 + 8 + 40))
sound_strl=$((4 + 8 + 56 + 8 + 18))
hdrl=$((4 + 8 + 56 + 8 + video_strl + 8 + sound_strl))
movi=$((4 + frames * (8 + frame_size + 8 + sound_size)))
idx1=$((32 * frames))
riff=$((4 + 8 + hdrl + 8 + movi + 8 + idx1))
silence=""
for _ in $(seq "$sound_size"); do silence+='\x80'; done

{
  emit 'RIFF'; emit "$(le32 $riff)"; emit 'AVI '
  emit 'LIST'; emit "$(le32 $hdrl)"; emit 'hdrl'
  # Main header: microseconds a frame, bytes a second, padding, flags (has
  # index, interleaved), frames, initial frames, streams, buffer, size,
  # reserved.
  emit 'avih'; emit "$(le32 56)"
  emit "$(le32 $((1000000 / rate)))$(le32 $(((frame_size + sound_size) * rate)))$(le32 0)"
  emit "$(le32 $((16 + 256)))$(le32 "$frames")$(le32 0)$(le32 2)$(le32 $frame_size)"
  emit "$(le32 "$width")$(le32 "$height")$(le32 0)$(le32 0)$(le32 0)$(le32 0)"
  # Stream 0, video, uncompressed: header (scale and rate, length, buffer,
  # quality (default), sample size, frame rectangle), then its format, a
  # BITMAPINFOHEADER with 32 bits, BI_RGB.
  emit 'LIST'; emit "$(le32 $video_strl)"; emit 'strl'
  emit 'strh'; emit "$(le32 56)"; emit 'vidsDIB '
  emit "$(le32 0)$(le16 0)$(le16 0)$(le32 0)$(le32 1)$(le32 "$rate")$(le32 0)$(le32 "$frames")"
  emit "$(le32 $frame_size)$(le32 4294967295)$(le32 0)"
  emit "$(le16 0)$(le16 0)$(le16 "$width")$(le16 "$height")"
  emit 'strf'; emit "$(le32 40)"
  emit "$(le32 40)$(le32 "$width")$(le32 "$height")$(le16 1)$(le16 32)$(le32 0)$(le32 $frame_size)"
  emit "$(le32 0)$(le32 0)$(le32 0)$(le32 0)"
  # Stream 1, the silence: 8-bit mono PCM.
  emit 'LIST'; emit "$(le32 $sound_strl)"; emit 'strl'
  emit 'strh'; emit "$(le32 56)"; emit 'auds'; emit "$(le32 0)"
  emit "$(le32 0)$(le16 0)$(le16 0)$(le32 0)$(le32 1)$(le32 $sound_rate)$(le32 0)"
  emit "$(le32 $((sound_size * frames)))$(le32 $sound_size)$(le32 4294967295)$(le32 1)"
  emit "$(le16 0)$(le16 0)$(le16 0)$(le16 0)"
  emit 'strf'; emit "$(le32 18)"
  emit "$(le16 1)$(le16 1)$(le32 $sound_rate)$(le32 $sound_rate)$(le16 1)$(le16 8)$(le16 0)"
  emit 'LIST'; emit "$(le32 $movi)"; emit 'movi'
  for frame in "${frame_files[@]}"; do
    emit '00db'; emit "$(le32 $frame_size)"
    cat "$frame"
    emit '01wb'; emit "$(le32 $sound_size)"
    emit "$silence"
  done
  # Index: every chunk a key frame, offsets from the "movi" tag.
  emit 'idx1'; emit "$(le32 $idx1)"
  offset=4
  for _ in $(seq "$frames"); do
    emit '00db'; emit "$(le32 16)$(le32 $offset)$(le32 $frame_size)"
    offset=$((offset + 8 + frame_size))
    emit '01wb'; emit "$(le32 16)$(le32 $offset)$(le32 $sound_size)"
    offset=$((offset + 8 + sound_size))
  done
} > "$file"

size=$(stat -c %s "$file")
if [ "$size" -ne $((riff + 8)) ]; then
  echo "make_avi.sh: $file is $size bytes, not $((riff + 8))" >&2
  exit 1
fi

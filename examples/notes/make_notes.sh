#!/usr/bin/env bash
# Makes the clips of this example quiz (sox); the clips are kept beside
# quiz.toml, so the build does not need sox for them.
#
#   examples/notes/make_notes.sh
#
# gamme-NOTE.wav climbs the scale of C from do up to NOTE, a sine tone of
# 0.3 s a note with the last one held for 0.6 s: 11025 Hz mono 8-bit PCM
# (WAV, which the player names from its first bytes). The notes are at
# their equal-tempered pitches, la at 440 Hz. Repeatable mode (-R) gives the
# same bytes on every run.
set -euo pipefail
cd "$(dirname "$0")"

names=('do' re mi fa sol la si)
pitches=(261.63 293.66 329.63 349.23 392.00 440.00 493.88)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One note: its file, frequency and length in seconds; soft ends, no clicks.
note() {
  sox -R -n -r 11025 -c 1 -b 16 "$1" synth "$3" sine "$2" fade 0.01 "$3" 0.08 gain -3
}

for last in 1 2 3 4 5 6; do
  parts=()
  for i in $(seq 0 "$last"); do
    length=0.3
    if [ "$i" -eq "$last" ]; then length=0.6; fi
    note "$work/$i.wav" "${pitches[$i]}" "$length"
    parts+=("$work/$i.wav")
  done
  sox -R "${parts[@]}" -b 8 "gamme-${names[$last]}.wav"
done

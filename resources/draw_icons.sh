#!/usr/bin/env bash
# Draws the player's icons and its link cursor with ImageMagick. The results
# are committed; run this again only to change them.
set -euo pipefail
cd "$(dirname "$0")"

# Application icon: a white "V" on the page's blue-violet, 32 and 16 pixels.
for s in 32 16; do
  k=$((s / 16))
  convert -size ${s}x${s} xc:none -fill '#5A5F96' -draw "roundrectangle 0,0 $((s-1)),$((s-1)) $((3*k)),$((3*k))" \
    -stroke white -strokewidth $((2*k)) -fill none \
    -draw "polyline $((4*k)),$((4*k)) $((8*k)),$((12*k)) $((12*k)),$((4*k))" \
    PNG32:/tmp/velbo-icon-$s.png
done
convert /tmp/velbo-icon-32.png /tmp/velbo-icon-16.png velbo.ico

# Play: a green triangle. Stop: a red square. Every size Windows asks for
# (16 for the buttons, 24, 32 and 48 elsewhere), each drawn at its own size
# with a clear margin, so that the glyph sits whole inside a 20-pixel button.
play=() stop=()
for s in 16 24 32 48; do
  at() { echo $(( ($1 * s + 8) / 16 )); }  # a 16-pixel coordinate at this size
  w=$(( (s + 15) / 16 ))
  convert -size ${s}x${s} xc:none -fill '#1E9E3A' -stroke '#0B5E1E' -strokewidth $w \
    -draw "polygon $(at 5),$(at 4) $(at 12),$(at 8) $(at 5),$(at 12)" PNG32:/tmp/velbo-play-$s.png
  convert -size ${s}x${s} xc:none -fill '#D02828' -stroke '#7A1010' -strokewidth $w \
    -draw "rectangle $(at 5),$(at 5) $(( $(at 11) - 1 )),$(( $(at 11) - 1 ))" PNG32:/tmp/velbo-stop-$s.png
  play+=(/tmp/velbo-play-$s.png) stop+=(/tmp/velbo-stop-$s.png)
done
convert "${play[@]}" play.ico
convert "${stop[@]}" stop.ico

# Link cursor: a blue arrow with its hot spot at the tip (0, 0). A .cur file is
# a .ico file with type 2 and the hot spot in the planes and bit-count words.
convert -size 32x32 xc:none -fill '#1E4FD0' -stroke white \
  -draw "polygon 0,0 0,18 5,13 9,22 12,21 8,12 15,12" PNG32:/tmp/velbo-link.png
convert /tmp/velbo-link.png /tmp/velbo-link.ico
python3 - /tmp/velbo-link.ico link.cur <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
struct.pack_into('<H', data, 2, 2)          # resource type: cursor
struct.pack_into('<HH', data, 6 + 4, 0, 0)  # hot spot x, y of the first image
open(sys.argv[2], 'wb').write(data)
PY
rm -f /tmp/velbo-icon-*.png /tmp/velbo-play-*.png /tmp/velbo-stop-*.png /tmp/velbo-link.*

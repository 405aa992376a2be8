#!/usr/bin/env bash
# Redraws the pictures of this example quiz (ImageMagick); the pictures are
# kept beside quiz.toml, so the build does not need ImageMagick for them.
#
#   examples/drapeaux/draw_flags.sh
#
# Each flag is drawn in its own format, to show every kind a quiz can hold;
# the answer pictures (the flag in a green frame, shown once the question is
# right) are GIF, and one JPEG, since an answer picture cannot be a PNG.
set -euo pipefail
cd "$(dirname "$0")"

# Three bands across (+append) or down (-append): size of a band, colours.
bands() {
  local join=$1 size=$2
  shift 2
  local args=()
  for colour in "$@"; do args+=(-size "$size" "xc:$colour"); done
  convert "${args[@]}" "$join" +repage "png:-"
}

bands +append 50x100 '#0055A4' '#FFFFFF' '#EF4135' | convert png:- -strip -quality 92 france.jpg
bands +append 50x100 '#009246' '#FFFFFF' '#CE2B37' | convert png:- -strip italie.gif
bands -append 150x30 '#000000' '#DD0000' '#FFCE00' | convert png:- -strip PNG24:allemagne.png
bands +append 45x117 '#000000' '#FDDA24' '#EF3340' | convert png:- -strip -type Palette BMP3:belgique.bmp
bands +append 50x100 '#169B62' '#FFFFFF' '#FF883E' | convert png:- -strip PNG8:irlande.png

for flag in france.jpg italie.gif belgique.bmp irlande.png; do
  convert "$flag" -strip -bordercolor '#00C000' -border 10 +repage "reponse-${flag%.*}.gif"
done
convert allemagne.png -strip -bordercolor '#00C000' -border 10 +repage -quality 92 reponse-allemagne.jpg

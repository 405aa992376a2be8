#!/usr/bin/env bash
# Makes the clips of this example quiz (ImageMagick draws the frames,
# scripts/make_avi.sh writes the AVI files); the clips are kept beside
# quiz.toml, so the build does not need ImageMagick for them.
#
#   examples/couleurs/make_couleurs.sh
#
# COLOUR.avi: 1.5 s of uncompressed 32 x 24 video, 4 frames a second, with
# a silent sound track: a disc of the colour grows from the middle of a dark
# grey frame until it fills it.
set -euo pipefail
cd "$(dirname "$0")"
make_avi=../../scripts/make_avi.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Radius of the disc in each frame; the last one reaches the corners.
radii=(2 4 7 10 14 20)

# The clip's name, then the colour of its disc.
clip() {
  local name=$1 colour=$2 frames=() i=0
  for r in "${radii[@]}"; do
    i=$((i + 1))
    # Rows from the bottom up and an unused fourth byte of 0, as the AVI's
    # 32-bit frames want them (the alpha of a transparent picture is 0).
    convert -size 32x24 xc:'#303030' +antialias -fill "$colour" \
      -draw "circle 15.5,11.5 15.5,$((12 + r))" -flip -alpha transparent \
      -depth 8 "BGRA:$work/$name-$i.raw"
    frames+=("$work/$name-$i.raw")
  done
  bash "$make_avi" "$name.avi" 32 24 4 "${frames[@]}"
}

clip rouge '#E02020'
clip vert '#20A040'
clip bleu '#2050E0'
clip jaune '#F0D020'
clip orange '#F08020'
clip violet '#8030B0'

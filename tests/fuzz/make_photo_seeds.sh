#!/usr/bin/env bash
# Makes the seeds of fuzz_photo_prepare: small pictures of each kind, a JPEG
# whose EXIF says to turn it a quarter turn, and PNGs with transparency.
# They are committed as files; run this only to make them anew:
#
#   apt-get install -y imagemagick
#   bash tests/fuzz/make_photo_seeds.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/tests/fuzz/corpus/fuzz_photo_prepare
mkdir -p "$out"
cd "$out"

plasma() { convert -seed 11 -size "$1" plasma:fractal -strip "${@:2}"; }

plasma 24x16 -quality 80 -sampling-factor 2x2 plain.jpg
plasma 20x12 -quality 80 -interlace Plane progressive.jpg
plasma 24x16 -colors 16 picture.gif
plasma 12x9 BMP3:picture.bmp
plasma 16x12 -alpha set -channel A -evaluate set 50% +channel transparent.png
cp "$root/tests/data/pngsuite/png/tbrn2c08.png" trns.png

# The APP1 segment, right after SOI: "Exif", two zeros, a big-endian TIFF
# header and IFD0 with one entry, orientation (0x0112) SHORT 1 = 6.
{
  head -c 2 plain.jpg
  printf '\xFF\xE1\x00\x22Exif\x00\x00MM\x00\x2A\x00\x00\x00\x08'
  printf '\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00\x00\x00\x00\x00'
  tail -c +3 plain.jpg
} > turned.jpg

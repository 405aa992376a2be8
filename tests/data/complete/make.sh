#!/usr/bin/env bash
# Makes the small pictures and clips of the completeness tests
# (tests/unit/test_file_complete.cpp). They are committed as files; run this
# only to make them anew, from this folder:
#
#   apt-get install -y imagemagick sox libjpeg-turbo-progs
#   bash make.sh
#
# The pictures are plasma fractals (seeded, so not a flat colour) of odd
# sizes, so that the last row and column of blocks are partly outside the
# picture.
set -euo pipefail
cd "$(dirname "$0")"

plasma() { convert -seed 7 -size "$1" plasma:fractal -strip "${@:2}"; }

plasma 101x67 -quality 85 -sampling-factor 1x1 baseline-444.jpg
plasma 101x67 -quality 85 -sampling-factor 2x2 colour-420.jpg
plasma 101x67 -quality 85 -colorspace Gray grey.jpg
plasma 101x67 -quality 85 -sampling-factor 2x2 -interlace Plane progressive.jpg
# A restart marker every 3 MCUs; and a progressive one (successive
# approximation, an EOB run in the AC scans) with one every 5 MCUs, which in
# its one-component scans are 5 blocks.
jpegtran -restart 3B colour-420.jpg > restart.jpg
jpegtran -progressive -restart 5B colour-420.jpg > progressive-restart.jpg

plasma 64x48 -colors 64 picture.gif
plasma 40x30 -type Palette BMP3:picture.bmp
plasma 40x28 picture.png

sox -R -n -r 8000 -c 1 -b 8 clip.wav synth 0.1 sine 440
# MPEG-2 Layer III frames, no tag.
sox -R -n -r 22050 -c 1 clip.mp3 synth 0.1 sine 440

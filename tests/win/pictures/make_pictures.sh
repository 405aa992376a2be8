#!/usr/bin/env bash
# Draws the pictures of the Windows tests into a folder (ImageMagick).
#
#   tests/win/pictures/make_pictures.sh OUTDIR
#
# KIND_WxH.EXT, for KIND jpg, gif, bmp and png and the sizes 130x65,
# 520x1040, 130x130 and 520x520: the top half in a colour of its own (listed
# below, so that the tests can look for it and a screenshot tells the
# pictures apart), the bottom half white. answer_KIND.EXT (jpg, gif, bmp):
# the pictures a right answer reveals, 130x130, also top half coloured.
# gif_11x55.gif: a size whose fitted width the extended-precision product
# truncates (51, where exact arithmetic gives 52).
# png_bad_inflate.png and png_bad_filter.png: 1x1 PNGs whose image data
# cannot be inflated, and whose only row has the filter type 5.
set -euo pipefail

out=$1
mkdir -p "$out"

# name size colour format-prefix extra-options
draw() {
  local name=$1 size=$2 colour=$3 format=$4
  shift 4
  local w=${size%x*} h=${size#*x}
  convert -size "${w}x$((h / 2))" "xc:$colour" -size "${w}x$((h - h / 2))" xc:white -append \
    +repage "$@" "$format$out/$name"
}

draw jpg_130x65.jpg    130x65   '#E02020' '' -quality 95
draw jpg_520x1040.jpg  520x1040 '#20A020' '' -quality 95
draw jpg_130x130.jpg   130x130  '#2040E0' '' -quality 95
draw jpg_520x520.jpg   520x520  '#E0E020' '' -quality 95
draw gif_130x65.gif    130x65   '#E020E0' ''
draw gif_520x1040.gif  520x1040 '#20E0E0' ''
draw gif_130x130.gif   130x130  '#E08020' ''
draw gif_520x520.gif   520x520  '#8020E0' ''
draw bmp_130x65.bmp    130x65   '#A05020' 'BMP3:' -type TrueColor
draw bmp_520x1040.bmp  520x1040 '#20A080' 'BMP3:' -type TrueColor
draw bmp_130x130.bmp   130x130  '#E080A0' 'BMP3:' -type TrueColor
draw bmp_520x520.bmp   520x520  '#80C020' 'BMP3:' -type TrueColor
# Four PNG formats: RGB, palette, RGBA, and RGB interlaced.
draw png_130x65.png    130x65   '#204080' 'PNG24:'
draw png_520x1040.png  520x1040 '#C0A080' 'PNG8:'
draw png_130x130.png   130x130  '#800020' 'PNG32:'
draw png_520x520.png   520x520  '#40C0E0' 'PNG24:' -interlace PNG
draw answer_jpg.jpg    130x130  '#FF8000' '' -quality 95
draw answer_gif.gif    130x130  '#00C000' ''
draw answer_bmp.bmp    130x130  '#0000C0' 'BMP3:' -type TrueColor
draw gif_11x55.gif     11x55    '#606060' ''

# Hand-made PNGs, chunk by chunk. CRCs are right, so only the intended fault
# is wrong: gzip's trailer carries the CRC-32 of what it compressed.
crc() {
  printf '%b' "$1" | gzip -c | tail -c 8 | head -c 4 | od -An -tx1 |
    awk '{ printf "\\x%s\\x%s\\x%s\\x%s", $4, $3, $2, $1 }'
}
chunk() {  # length (as \x escapes), type and data
  printf '%b' "$1$2$3$(crc "$2$3")"
}
png() {  # file, IDAT data
  {
    printf '\x89PNG\r\n\x1a\n'
    # 1 x 1, 8-bit RGB, no interlace
    chunk '\x00\x00\x00\x0d' 'IHDR' '\x00\x00\x00\x01\x00\x00\x00\x01\x08\x02\x00\x00\x00'
    chunk "$2" 'IDAT' "$3"
    chunk '\x00\x00\x00\x00' 'IEND' ''
  } > "$out/$1"
}
# A zlib header, then a final block of the reserved type 3.
png png_bad_inflate.png '\x00\x00\x00\x08' '\x78\x01\x07\x00\x00\x00\x00\x00'
# A zlib header, then one stored block holding the row (filter 5, one red
# pixel), then the Adler-32 of the row.
png png_bad_filter.png '\x00\x00\x00\x0f' \
  '\x78\x01\x01\x04\x00\xfb\xff\x05\xff\x00\x00\x03\x15\x01\x05'

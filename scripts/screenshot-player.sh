#!/usr/bin/env bash
# Inside scripts/with-wine.sh: starts a player, waits for its window, saves a
# screenshot of the centred 544 x 375 window and ends the player.
#
#   scripts/screenshot-player.sh PLAYER.exe WORKDIR SHOT.png
set -euo pipefail
player=$1
workdir=$2
shot=$3

cd "$workdir"
wine "$player" >/dev/null 2>&1 &
pid=$!

# The virtual desktop appears with the first window; give the player a moment
# to paint after that.
for _ in $(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q 'Wine desktop'; then break; fi
  sleep 0.1
done
sleep 2

# The player centres itself on the 1024 x 768 desktop.
width=544 height=375
x=$(( (1024 - width) / 2 )) y=$(( (768 - height) / 2 ))
import -window root -crop "${width}x${height}+${x}+${y}" +repage "$shot"
kill "$pid" 2>/dev/null || true

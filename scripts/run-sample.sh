#!/usr/bin/env bash
# Builds the sample player and starts it under Wine. With a display it opens
# the window; without one (or with VELBO_HEADLESS=1) it runs under Xvfb, saves
# a screenshot of the window as a PNG and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target velbo-sample

player=$root/build/windows/bin/velbo-sample.exe
workdir=$root/build/sample-run
mkdir -p "$workdir"

if [ -n "${DISPLAY:-}" ] && [ "${VELBO_HEADLESS:-0}" != 1 ]; then
  cd "$workdir"
  exec "$root/scripts/with-wine.sh" wine "$player"
fi

shot=$root/build/velbo-sample.png
VELBO_HEADLESS=1 scripts/with-wine.sh bash scripts/screenshot-player.sh "$player" "$workdir" "$shot"
echo "screenshot: $shot"

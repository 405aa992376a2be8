#!/usr/bin/env bash
# Builds the player and the packing tool, packs every quiz of examples/ into
# a copy of the player with velbo-pack (build/examples/NAME.exe), and starts
# one of them under Wine: the text quiz capitales unless another example is
# named. `atelier` starts the Atelier instead, with the drapeaux example open
# (or the quiz named after it: `atelier notes`). `web` makes the example's
# web page with velbo-pack web (build/examples/NAME.html) and opens it in
# the system's Chromium.
#
#   scripts/run-sample.sh [capitales|drapeaux|notes|couleurs]
#   scripts/run-sample.sh atelier [capitales|drapeaux|notes|couleurs]
#   scripts/run-sample.sh web [capitales|drapeaux|notes|couleurs]
#
# With a display it opens the window; without one (or with VELBO_HEADLESS=1)
# it runs under Xvfb, saves a screenshot of the window as a PNG and prints its
# path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
example=${1:-capitales}

# The example named $2 for `atelier` and `web`, or the given default.
example_named() {
  if [ ! -f "examples/$1/quiz.toml" ]; then
    echo "run-sample: no example named $1" >&2
    exit 2
  fi
  echo "$1"
}

bash scripts/setup.sh
if [ "$example" = atelier ]; then
  quiz=$(example_named "${2:-drapeaux}")
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target velbo-atelier
  if [ -n "${DISPLAY:-}" ] && [ "${VELBO_HEADLESS:-0}" != 1 ]; then
    exec "$root/scripts/with-wine.sh" bash -c \
      'wine build/windows/bin/velbo-atelier.exe "$(winepath -w "$1")"' _ "examples/$quiz/quiz.toml"
  fi
  VELBO_HEADLESS=1 scripts/with-wine.sh bash scripts/screenshot-atelier.sh "$quiz"
  exit 0
fi
if [ "$example" = web ]; then
  quiz=$(example_named "${2:-capitales}")
  cmake --preset native >/dev/null
  cmake --build --preset native --target velbo-pack
  mkdir -p build/examples
  page=$root/build/examples/$quiz.html
  build/native/tools/velbo-pack web "examples/$quiz/quiz.toml" -o "$page"
  if [ -n "${DISPLAY:-}" ] && [ "${VELBO_HEADLESS:-0}" != 1 ]; then
    exec chromium "file://$page"
  fi
  shot=$root/build/velbo-web-sample.png
  profile=$(mktemp -d)
  trap 'rm -rf "$profile"' EXIT
  chromium --headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$profile" \
    --window-size=1024,700 --virtual-time-budget=5000 --screenshot="$shot" "file://$page" >/dev/null 2>&1
  echo "page: $page"
  echo "screenshot: $shot"
  exit 0
fi
cmake --preset native >/dev/null
cmake --build --preset native --target velbo-pack
cmake --preset windows >/dev/null
cmake --build --preset windows --target velbo

out=$root/build/examples
mkdir -p "$out"
for quiz in examples/*/quiz.toml; do
  name=$(basename "$(dirname "$quiz")")
  build/native/tools/velbo-pack "$quiz" -o "$out/$name.exe" --player build/windows/bin/velbo.exe
  echo "packed: build/examples/$name.exe"
done

player=$out/$example.exe
if [ ! -f "$player" ]; then
  echo "run-sample: no example named $example" >&2
  exit 2
fi
workdir=$root/build/sample-run
mkdir -p "$workdir"

if [ -n "${DISPLAY:-}" ] && [ "${VELBO_HEADLESS:-0}" != 1 ]; then
  cd "$workdir"
  exec "$root/scripts/with-wine.sh" wine "$player"
fi

shot=$root/build/velbo-sample.png
VELBO_HEADLESS=1 scripts/with-wine.sh bash scripts/screenshot-player.sh "$player" "$workdir" "$shot"
echo "screenshot: $shot"

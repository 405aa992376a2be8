#!/usr/bin/env bash
# Saves a screenshot of the Atelier with each example quiz open, one per
# layout, so that a reader can look at the forms:
#   build/atelier-shots/atelier-capitales.png  (text)
#   build/atelier-shots/atelier-drapeaux.png   (pictures)
#   build/atelier-shots/atelier-notes.png      (audio)
#   build/atelier-shots/atelier-couleurs.png   (video)
# Builds what is missing first; runs under Xvfb. Naming examples takes only
# those.
#
#   scripts/screenshot-atelier.sh [capitales|drapeaux|notes|couleurs]...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ -z "${VELBO_IN_XVFB:-}" ]; then
  bash scripts/setup.sh
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target velbo-atelier
  VELBO_HEADLESS=1 exec scripts/with-wine.sh bash "$0" "$@"
fi

out=$root/build/atelier-shots
mkdir -p "$out"
examples=("$@")
[ ${#examples[@]} -gt 0 ] || examples=(capitales drapeaux notes couleurs)
for example in "${examples[@]}"; do
  wine build/windows/bin/velbo-atelier.exe "$(winepath -w "examples/$example/quiz.toml")" >/dev/null 2>&1 &
  pid=$!
  # The window comes up centred on the virtual desktop; give it time to
  # paint, then keep only the window (the desktop around it is one colour).
  sleep 4
  import -window root "$out/full.png"
  convert "$out/full.png" -trim +repage "$out/atelier-$example.png"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "screenshot: build/atelier-shots/atelier-$example.png"
done
rm -f "$out/full.png"

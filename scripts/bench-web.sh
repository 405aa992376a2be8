#!/usr/bin/env bash
# Times the web page in headless Chromium: a 96-question picture page ready,
# as a ratio to a one-question page in the same run, and Enter to verdict in
# one box, measured inside the page (bench/web_bench.mjs).
#
#   scripts/bench-web.sh [RUNS]     (default 9; each figure is a median)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
[ -f build/native/build.ninja ] || cmake --preset native >/dev/null
cmake --build --preset native --target velbo-pack
mkdir -p build/bench-web
VELBO_PACK="$root/build/native/tools/velbo-pack" VELBO_BROWSER_WORK="$root/build/bench-web" \
  VELBO_CHROMIUM="${VELBO_CHROMIUM:-$(command -v chromium)}" node bench/web_bench.mjs "$@"

#!/usr/bin/env bash
# Drives the real player under Wine through what a full quiz asks of it at
# once (F1 over 192 boxes, "Cacher" with 96 solved questions, a start with
# 96 restored answers) and prints each time as a ratio to the start-up of a
# one-question quiz measured in the same run (bench/player_bench.cpp).
#
#   scripts/bench-player.sh [RUNS]     (default 5; each figure is a median)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target velbo_player_bench
cd build/windows/bin
VELBO_HEADLESS=${VELBO_HEADLESS:-1} "$root/scripts/with-wine.sh" wine ./velbo_player_bench.exe "$@"

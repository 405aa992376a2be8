#!/usr/bin/env bash
# Builds the native benchmarks (optimised) and runs them: our inflater against
# zlib, our PNG decoder against libpng, on the same data.
#
#   scripts/bench.sh [BENCHMARK ARGS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake --preset native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build --preset native --target velbo_bench
build/native/bench/velbo_bench "$@"

#!/usr/bin/env bash
# Runs every test: the platform-free core under AddressSanitizer and UBSan, a
# short run of each fuzz target, then the Windows build, its release archive
# and the Windows tests under Wine (headless).
# Installs what is missing first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh

echo "== native tests (ASan, UBSan)"
cmake --preset native-asan >/dev/null
cmake --build --preset native-asan
ctest --preset native-asan

echo "== fuzz targets, ${VELBO_FUZZ_SECONDS:-15} s each"
bash scripts/fuzz.sh "${VELBO_FUZZ_SECONDS:-15}"

echo "== Windows tests under Wine"
cmake --preset windows >/dev/null
cmake --build --preset windows

echo "== the release archive (build/windows/release/)"
(cd build/windows && cpack)

echo "== packing quizzes into the real player"
VELBO_PLAYER_EXE=build/windows/bin/velbo.exe build/native-asan/tests/velbo_unit_tests \
  --gtest_filter='PackPlayer*'
VELBO_HEADLESS=1 scripts/with-wine.sh ctest --preset windows

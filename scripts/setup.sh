#!/usr/bin/env bash
# Installs every Debian package the build, the player under Wine and the tests need.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev zlib1g-dev libpng-dev
  libtomlplusplus-dev libcli11-dev libstb-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 fonts-wine
  xvfb xauth x11-utils xdotool imagemagick
  sox libsox-fmt-mp3
  icoutils   # wrestool lists the resources of packed players
  # Wine's media-player control reads WAV, MP3 and AVI through GStreamer.
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  # The web page's core: C++ for WebAssembly with clang and wasi-libc.
  clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  # The web page's tests: the system's Chromium, driven from Node.js, and
  # Firefox ESR for a smoke run through its own WebDriver BiDi.
  chromium chromium-driver
  firefox-esr
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Node.js drives the browser: the machine's own when it has one, else
# Debian's.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' packages, at the versions of their lock file.
root=$(cd "$(dirname "$0")/.." && pwd)
browser_tests=$root/tests/browser
if ! cmp -s "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
  echo "setup: installing the browser tests' packages (npm ci)"
  (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$browser_tests/package-lock.json" "$browser_tests/node_modules/.package-lock.json.installed"
fi

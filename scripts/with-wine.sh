#!/usr/bin/env bash
# Runs a command with Wine ready for the players: a prefix of the project's
# own (with Wine's fonts and a 1024x768 virtual desktop, so windows have their
# frames and separate programs see each other), a warm wineserver, and an X
# display (Xvfb when none is set, or when VELBO_HEADLESS=1).
#
#   scripts/with-wine.sh COMMAND [ARGS...]
#
# The prefix lives in build/wine-prefix unless WINEPREFIX is set.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$root/build/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# No sound card here: a null ALSA device lets the media control play.
alsa_conf=$root/build/alsa-null.conf
mkdir -p "$root/build"
printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n' > "$alsa_conf"
export ALSA_CONFIG_PATH=$alsa_conf

if [ -z "${DISPLAY:-}" ] || [ "${VELBO_HEADLESS:-0}" = 1 ]; then
  if [ -z "${VELBO_IN_XVFB:-}" ]; then
    export VELBO_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
  fi
fi

prepare_prefix() {
  if [ -f "$WINEPREFIX/.velbo-ready" ]; then return; fi
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1
  # Debian's Wine looks for its own fonts in the wrong folder.
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.velbo-ready"
}

prepare_prefix
# One server for the whole command; the warm-up's helpers must not hold a pipe.
wineserver -p
wine cmd /c exit >/dev/null 2>&1 </dev/null || true
status=0
"$@" || status=$?
wineserver -k >/dev/null 2>&1 || true
exit $status

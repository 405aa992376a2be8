#!/usr/bin/env bash
# The Atelier on the screens teachers' laptops have: for 120, 144 and 192
# DPI (125, 150 and 200 %) on 1366 x 768 and 1920 x 1080 desktops, a Wine
# prefix of its own (a copy of the tests' prefix with that DPI and that
# virtual desktop) runs the window test of the black-box driver
# (AtelierWindow.OpensInside...), which checks that the prefix has that screen, that the
# window opens inside the work area, and that every field is in view or
# reachable by the form's scroll bars with the checks and the message line
# in view. A screenshot of each is saved in SHOTS for a reader.
#
#   tests/win/scaling_test.sh BIN SHOTS     (under scripts/with-wine.sh)
set -euo pipefail
bin=$(cd "$1" && pwd)
shots=$2
mkdir -p "$shots"
base=${WINEPREFIX:?run under scripts/with-wine.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for dpi in 120 144 192; do
  for desktop in 1366x768 1920x1080; do
    name=${dpi}dpi-$desktop
    prefix=$work/$name
    cp -a "$base" "$prefix"
    # The copy starts with no server: its settings go in, then its server
    # runs for the tests.
    WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
      >/dev/null 2>&1 </dev/null
    WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f \
      >/dev/null 2>&1 </dev/null
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$prefix wineserver -p
    WINEPREFIX=$prefix wine cmd /c exit >/dev/null 2>&1 </dev/null || true
    log=$shots/$name.log
    if WINEPREFIX=$prefix VELBO_SCALING="$dpi $desktop" VELBO_SCALING_NAME=$name \
        VELBO_E2E_SHOTS="$(WINEPREFIX=$prefix winepath -w "$shots" 2>/dev/null)" \
        wine "$bin/velbo_e2e_tests.exe" --gtest_filter='AtelierWindow.OpensInside*' >"$log" 2>&1 </dev/null; then
      echo "scaling: $name ok"
    else
      echo "scaling: $name FAILED"
      grep -a -E 'Failure|Expected|Which is|Actual|control|FAILED' "$log" | head -40
      status=1
    fi
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  done
done
# The screenshots as PNG for a reader.
for bmp in "$shots"/*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
exit $status

#!/usr/bin/env bash
# Writes utils/best_fit_1252.inc again: builds the Windows program that asks
# WideCharToMultiByte for code page 1252's best-fit byte of every UTF-16 code
# unit (utils/make_best_fit_1252.cpp) and runs it under Wine.
#
#   scripts/make-best-fit.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
[ -f build/windows/build.ninja ] || cmake --preset windows >/dev/null
cmake --build --preset windows --target make_best_fit_1252
table=utils/best_fit_1252.inc
# Into a file, not a pipe (Wine's helper processes would hold a pipe open),
# and over the table only once whole.
if ! VELBO_HEADLESS=1 scripts/with-wine.sh wine build/windows/bin/make_best_fit_1252.exe \
    > "$table.new"; then
  rm -f "$table.new"
  echo "make-best-fit: the generator failed; $table is unchanged" >&2
  exit 1
fi
mv "$table.new" "$table"
echo "wrote $table"

#!/usr/bin/env bash
# Unpacks the release archive into an empty folder and, under Wine, makes a
# player from an example with only what the archive holds: velbo-pack.exe
# packs the example's source into the same bytes as the player shipped
# beside it, with no velbo.exe to lean on.
#
#   release/archive_test.sh Velbo-VERSION-windows.zip
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
zip=$1
if [ ! -f "$zip" ]; then
  echo "archive_test: $zip is missing; make it with cpack in build/windows (scripts/test.sh does)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cmake -E tar xf "$zip"
top=$(basename "$zip" .zip)
cd "$top"

status=0
for f in velbo-atelier.exe velbo-pack.exe velbo.exe LISEZMOI.txt \
         exemples/capitales/quiz.toml exemples/drapeaux/quiz.toml exemples/drapeaux/france.jpg \
         exemples/notes/quiz.toml exemples/notes/gamme-sol.wav exemples/couleurs/quiz.toml \
         exemples/capitales.exe exemples/drapeaux.exe exemples/notes.exe exemples/couleurs.exe \
         exemples/capitales.html exemples/drapeaux.html exemples/notes.html exemples/couleurs.html; do
  if [ ! -f "$f" ]; then echo "archive_test: the archive holds no $f" >&2; status=1; fi
done
if find . -name '*.sh' | grep -q .; then
  echo "archive_test: build scripts were shipped: $(find . -name '*.sh' | tr '\n' ' ')" >&2
  status=1
fi
# The guide opens right in Notepad: a byte order mark, CR LF line ends.
if [ "$(head -c 3 LISEZMOI.txt | od -An -tx1 | tr -d ' ')" != efbbbf ] || ! head -n 1 LISEZMOI.txt | grep -q $'\r$'; then
  echo "archive_test: LISEZMOI.txt is not UTF-8 with a byte order mark and CR LF line ends" >&2
  status=1
fi

# The guide names only what the archive holds.
if grep -q -i 'readme' LISEZMOI.txt; then
  echo "archive_test: LISEZMOI.txt sends the reader to a README the archive does not hold" >&2
  status=1
fi

# An example's page opens from the unzipped folder, offline, and grades.
verdict=$(cd "$source_dir/tests/browser" && node open_page.mjs "$work/$top/exemples/capitales.html" Paris) || status=1
if [ "$verdict" != BRAVO ]; then
  echo "archive_test: exemples/capitales.html said '$verdict' to the right answer" >&2
  status=1
fi
# The guide says how to hand a page out.
if ! grep -q 'page web' LISEZMOI.txt; then
  echo "archive_test: LISEZMOI.txt says nothing of the web pages" >&2
  status=1
fi

# Only the archive's own files: velbo.exe out of reach, velbo-pack.exe alone.
mkdir seul && mv velbo.exe seul/velbo.exe.bak
wine velbo-pack.exe check 'exemples\drapeaux\quiz.toml' </dev/null
wine velbo-pack.exe 'exemples\drapeaux\quiz.toml' -o 'Drapeaux refait.exe' </dev/null
if ! cmp -s 'Drapeaux refait.exe' exemples/drapeaux.exe; then
  echo "archive_test: the player made from the archive differs from exemples/drapeaux.exe" >&2
  status=1
fi
# A quiz that would make a broken player is refused, with each record.
mkdir casse
for n in $(seq 97); do printf '[[question]]\nanswer = "Paris"\n'; done > casse/quiz.toml
printf '[[question]]\nanswer = ""\n' >> casse/quiz.toml
head -c 1000 exemples/drapeaux/france.jpg > casse/coupe.jpg
if wine velbo-pack.exe check 'casse\quiz.toml' </dev/null >casse/out.txt 2>&1; then
  echo "archive_test: velbo-pack.exe passed a quiz of 98 questions" >&2
  status=1
fi
for record in 'the quiz has 98 questions; a player holds at most 96' 'question 98: answer is empty'; do
  if ! grep -q "$record" casse/out.txt; then
    echo "archive_test: velbo-pack.exe check did not say: $record" >&2
    cat casse/out.txt >&2
    status=1
  fi
done
printf 'layout = "pictures"\n[[question]]\nanswer = "France"\npicture = "coupe.jpg"\n' > casse/quiz.toml
if wine velbo-pack.exe 'casse\quiz.toml' -o 'casse\casse.exe' </dev/null >casse/out.txt 2>&1 || [ -f casse/casse.exe ]; then
  echo "archive_test: velbo-pack.exe made a player of a cut picture" >&2
  status=1
fi
if ! grep -q 'picture coupe.jpg is cut short' casse/out.txt; then
  echo "archive_test: velbo-pack.exe did not say the picture is cut short" >&2
  cat casse/out.txt >&2
  status=1
fi

# A photo too large for the player's box, packed as a prepared copy by the
# archive's velbo-pack.exe alone: 600 x 400, 24 bits, black.
mkdir photo
{
  printf 'BM\xb6\xfc\x0a\x00\x00\x00\x00\x00\x36\x00\x00\x00'
  printf '\x28\x00\x00\x00\x58\x02\x00\x00\x90\x01\x00\x00\x01\x00\x18\x00'
  printf '\x00\x00\x00\x00\x80\xfc\x0a\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
  printf '\x00\x00\x00\x00\x00\x00\x00\x00'
  head -c 720000 /dev/zero
} > photo/grande.bmp
printf 'layout = "pictures"\n[[question]]\nanswer = "Nuit"\npicture = "grande.bmp"\n' > photo/quiz.toml
wine velbo-pack.exe check --prepare-pictures 'photo\quiz.toml' </dev/null >photo/out.txt 2>&1 || true
if ! grep -q 'picture grande.bmp will be prepared: reduced from 600 x 400' photo/out.txt; then
  echo "archive_test: velbo-pack.exe check --prepare-pictures did not name the photo to prepare" >&2
  cat photo/out.txt >&2
  status=1
fi
wine velbo-pack.exe --prepare-pictures 'photo\quiz.toml' -o 'photo\nuit.exe' </dev/null
wine velbo-pack.exe unpack 'photo\nuit.exe' -o 'photo\sorti' </dev/null
copy=$(find photo/sorti -iname '*.jpg' | head -n 1)
if [ -z "$copy" ] || [ "$(head -c 2 "$copy" | od -An -tx1 | tr -d ' ')" != ffd8 ]; then
  echo "archive_test: the player made with --prepare-pictures holds no JPEG copy of the photo" >&2
  status=1
fi
exit $status

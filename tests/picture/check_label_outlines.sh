#!/usr/bin/env bash
# The outline reader on the fonts, on a font cut short, on no font and on a
# second font of another em: a broken font stops the build with its reason,
# and leaves no table behind.
#   check_label_outlines.sh <kelvaro_label_outlines> <face.ttf> <marks.ttf>
set -euo pipefail
reader=$1 face=$2 marks=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 4096 "$face" >"$work/cut.ttf"
# The same font with 1000 units to the em: head's unitsPerEm, 18 bytes into the table.
bytes() { od -An -tu1 -v -j "$1" -N "$2" "$face" | tr -s ' \n' ' '; }
read -r a b <<<"$(bytes 4 2)"
tables=$((256 * a + b)) head_at=
for ((i = 0; i < tables; ++i)); do
  if [ "$(od -An -c -j $((12 + 16 * i)) -N 4 "$face" | tr -d ' ')" = head ]; then
    read -r a b c d <<<"$(bytes $((12 + 16 * i + 8)) 4)"
    head_at=$(((a << 24) | (b << 16) | (c << 8) | d))
  fi
done
cp "$face" "$work/em1000.ttf"
printf '\x03\xe8' | dd of="$work/em1000.ttf" bs=1 seek=$((head_at + 18)) conv=notrunc status=none
failed=0

# case: fonts, status the reader ends with, what its output or table must hold
check() {
  local status=$1 expected=$2 got=0 said
  shift 2
  rm -f "$work/table.cpp"
  said=$("$reader" "$@" "$work/table.cpp" 2>&1) || got=$?
  if [ "$got" -ne "$status" ]; then
    echo "$*: status $got, not $status: $said"; failed=1
  elif [ "$status" -eq 0 ] && ! grep -qF "$expected" "$work/table.cpp"; then
    echo "$*: the table lacks '$expected'"; failed=1
  elif [ "$status" -ne 0 ] && ! grep -qF "$expected" <<<"$said"; then
    echo "$*: said '$said', not '$expected'"; failed=1
  elif [ "$status" -ne 0 ] && ls "$work" | grep -q '^table'; then
    echo "$*: a table was left behind"; failed=1
  fi
}

check 0 "constinit const OutlineFont labelGlyphs{2048, 1854, 434, glyphs, contourEnds, points};" "$face" "$marks"
# The Arabic decimal mark, from the second font only.
check 0 "{0x66b, " "$face" "$marks"
check 1 "ends before offset" "$face" "$work/cut.ttf"
check 1 "ends before offset" "$work/cut.ttf" "$marks"
check 1 "cannot be read" "$face" "$work/none.ttf"
check 1 "units to the em" "$face" "$work/em1000.ttf"
exit $failed

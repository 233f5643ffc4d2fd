#!/usr/bin/env bash
# The outline reader on the font, on the font cut short and on no font: a
# broken font stops the build with its reason, and leaves no table behind.
#   check_label_outlines.sh <kelvaro_label_outlines> <font.ttf>
set -euo pipefail
reader=$1 font=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -c 4096 "$font" >"$work/cut.ttf"
failed=0

# case: font, status the reader ends with, what its output or table must hold
check() {
  local font=$1 status=$2 expected=$3 got=0 said
  rm -f "$work/table.cpp"
  said=$("$reader" "$font" "$work/table.cpp" 2>&1) || got=$?
  if [ "$got" -ne "$status" ]; then
    echo "$font: status $got, not $status: $said"; failed=1
  elif [ "$status" -eq 0 ] && ! grep -qF "$expected" "$work/table.cpp"; then
    echo "$font: the table lacks '$expected'"; failed=1
  elif [ "$status" -ne 0 ] && ! grep -qF "$expected" <<<"$said"; then
    echo "$font: said '$said', not '$expected'"; failed=1
  elif [ "$status" -ne 0 ] && ls "$work" | grep -q '^table'; then
    echo "$font: a table was left behind"; failed=1
  fi
}

check "$font" 0 "constinit const OutlineFont labelGlyphs{2048, 1854, 434, glyphs, contourEnds, points};"
check "$work/cut.ttf" 1 "ends before offset"
check "$work/none.ttf" 1 "cannot be read"
exit $failed

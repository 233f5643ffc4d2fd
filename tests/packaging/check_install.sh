#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and checks that it holds exactly the expected
# files, that the icon is 32 x 32 and that the desktop entry and metainfo name files that exist.
#   check_install.sh <build dir> <expected file list> <project version>
set -euo pipefail
build=$1 expected=$2 version=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
cmake --install "$build" --prefix "$root" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

fail() { echo "FAIL: $*" >&2; status=1; }
status=0

if ! diff -u --label expected --label installed "$expected" \
  <(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
  fail "the installed tree differs from $expected"
fi

# A PNG's IHDR chunk holds width and height as big-endian 32-bit numbers at bytes 16..23.
png=$root/share/icons/hicolor/32x32/apps/org.kelvaro.Kelvaro.png
if [ -f "$png" ]; then
  signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG (starts $signature)"
  size=$(od -An -tu1 -j16 -N8 "$png" |
    awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
  [ "$size" = 32x32 ] || fail "the 32x32 icon is $size"
fi

desktop=$root/share/applications/org.kelvaro.Kelvaro.desktop
metainfo=$root/share/metainfo/org.kelvaro.Kelvaro.metainfo.xml
if [ -f "$desktop" ] && [ -f "$metainfo" ]; then
  key() { sed -n "s/^$1=//p" "$desktop"; }
  tag() { sed -n "s|.*<$1[^>]*>\\(.*\\)</$1>.*|\\1|p" "$metainfo" | head -n 1; }

  exec_name=$(key Exec | awk '{ print $1 }')
  [ -x "$root/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
  icon=$(key Icon)
  for themed in 32x32/apps/"$icon".png scalable/apps/"$icon".svg; do
    [ -f "$root/share/icons/hicolor/$themed" ] || fail "Icon=$icon has no hicolor/$themed"
  done

  id=$(tag id)
  [ "$id.desktop" = "$(basename "$desktop")" ] || fail "metainfo id $id does not name the desktop file"
  launchable=$(tag launchable)
  [ -f "$root/share/applications/$launchable" ] || fail "launchable $launchable is not installed"
  binary=$(tag binary)
  [ -x "$root/bin/$binary" ] || fail "provided binary $binary is not installed"
  release=$(sed -n 's|.*<release [^>]*version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
  [ "$release" = "$version" ] || fail "newest metainfo release is $release, the project is $version"
fi
exit $status

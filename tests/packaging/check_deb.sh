#!/usr/bin/env bash
# Builds the Debian package into a fresh folder and checks its control fields and that it
# holds exactly the expected files under /usr.
#   check_deb.sh <build dir> <expected file list> <project version>
set -euo pipefail
build=$1 expected=$2 version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }

debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: expected one .deb, found: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}

fail() { echo "FAIL: $*" >&2; status=1; }
status=0

case $(basename "$deb") in
  kelvaro_"$version"_*.deb) ;;
  *) fail "package file is named $(basename "$deb")" ;;
esac

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvaro ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
# Qt's libraries, and what no library link names: Qt's Spanish texts, the Arial-metric
# fonts and Qt's further platform plugins.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//; s/[[:space:]]//g' | grep .)
for needed in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation2; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

if ! diff -u --label expected --label packaged <(sed 's|^|usr/|' "$expected") \
  <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort); then
  fail "the package's files differ from $expected"
fi
exit $status

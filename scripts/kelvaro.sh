#!/usr/bin/env bash
# Set up a Debian/Ubuntu machine, build Kelvaro, then start it or run every test.
#   scripts/kelvaro.sh run    install what is missing, build a release, start the program
#   scripts/kelvaro.sh test   install what is missing, build release and sanitizer trees, run all tests
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  fonts-liberation2
  xvfb xauth xdotool x11-utils imagemagick
  desktop-file-utils appstream dpkg-dev file
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

build() { # preset
  cmake --preset "$1" -DKELVARO_WERROR="$werror" >/dev/null
  cmake --build --preset "$1"
}

case "${1:-}" in
  run)
    install_missing
    build release
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "kelvaro: no display found; run it from a desktop session, or under a virtual one: xvfb-run build/release/app/kelvaro" >&2
      exit 1
    fi
    exec build/release/app/kelvaro
    ;;
  test)
    install_missing
    build asan
    build release
    ctest --preset asan
    ctest --preset release
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The browser edition on a Debian or Ubuntu machine.
#   scripts/web.sh install   install what the browser edition needs and is missing
#   scripts/web.sh build     install, then build build/web/kelvaro.html
#   scripts/web.sh test      install, build, then run its tests: the cores' tests under node,
#                            the pixel picture's, and the page in headless Chromium
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

say() { echo "web.sh: $*" >&2; }

if ! grep -qsE '^ID(_LIKE)?=.*\b(debian|ubuntu)\b' /etc/os-release; then
  say "this script installs with apt on Debian or Ubuntu; on other systems install emscripten,"
  say "GoogleTest's sources, Chromium, node and npm yourself, then run: cmake --preset web"
  exit 1
fi

packages=(
  cmake ninja-build
  emscripten         # em++ and its node tools
  googletest         # GoogleTest's sources, built for WebAssembly with the tests
  libfmt-dev         # {fmt}'s headers, used header-only
  fonts-liberation2  # a sans-serif face for the page's text
)
# A browser of one's own, named by KELVARO_CHROMIUM, is used instead of Debian's.
[ -n "${KELVARO_CHROMIUM:-}" ] || packages+=(chromium)
# Debian's emscripten brings Debian's node. npm comes with node from other
# sources (whose nodejs package then conflicts with Debian's npm), so Debian's
# npm is only asked for where no npm is found at all.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

build() {
  cmake --preset web -DKELVARO_WERROR="$werror" >/dev/null
  cmake --build --preset web
  say "built $here/build/web/kelvaro.html"
}

case "${1:-}" in
  install)
    install_missing
    ;;
  build)
    install_missing
    build
    ;;
  test)
    install_missing
    build
    # The first browser test installs playwright-core from the lock file with npm ci.
    ctest --preset web
    ;;
  *)
    echo "usage: $0 install|build|test" >&2
    exit 2
    ;;
esac

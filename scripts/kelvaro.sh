#!/usr/bin/env bash
# Set up a Debian or Ubuntu machine, build Kelvaro, then start it or run every test.
#   scripts/kelvaro.sh run    install what building and running need, build the program, start it
#   scripts/kelvaro.sh test   install what every test needs, build the sanitizer and release trees
#                             and the browser edition, run every test in each, then the release
#                             suite again in Spanish
#   scripts/kelvaro.sh web    install what the browser edition needs, build build/web/kelvaro.html
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# --- what each purpose needs ------------------------------------------------
# apt installs without recommended packages, so each list names everything its purpose uses.
# DejaVu Sans, read when building, for the Arabic number marks Liberation Sans lacks.
build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev fonts-dejavu-core
)
# Qt's own Spanish texts; Liberation fonts, metric-compatible with Arial, for the layout's
# text sizes and, read when building, the outlines the scale's labels are drawn from; Qt's
# further platform plugins, which Qt's GUI library only recommends.
run_packages=(qt6-translations-l10n fonts-liberation2 qt6-qpa-plugins)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev librapidcheck-dev
  libxcb1-dev                                     # the benchmarks' start-up watcher
  locales                                         # to generate the test locales
  xvfb xauth xdotool x11-utils imagemagick        # the end-to-end run
  desktop-file-utils appstream dpkg-dev file      # the desktop entry, metainfo and package checks
  orca at-spi2-core dbus python3-gi gir1.2-atspi-2.0   # the sessions with a screen reader
)
# The browser edition: the cores compiled to WebAssembly with GoogleTest's sources, Liberation
# Sans for the page's text and, with DejaVu Sans, for the outlines its scale labels are built
# from, and the three
# engines its tests drive:
# Chromium (another one can be named by KELVARO_CHROMIUM), Firefox, and WebKitGTK's
# MiniBrowser through its WebDriver, in an X server of its own; the locale sources build the
# languages the WebKit tests start it in.
web_packages=(cmake ninja-build emscripten googletest fonts-liberation2 fonts-dejavu-core
  firefox-esr webkit2gtk-driver xvfb locales)
[ -n "${KELVARO_CHROMIUM:-}" ] || web_packages+=(chromium)
# Debian's emscripten brings Debian's node where none is installed. A node from elsewhere brings
# its own npm (and its nodejs package conflicts with Debian's npm), so npm is asked for only
# where none is found.
command -v npm >/dev/null || web_packages+=(npm)

# The number-text tests run under these, and the whole suite once more under the first.
test_locales=(es_ES de_DE fr_FR en_US)

program=build/program/desktop/kelvaro

say() { echo "kelvaro.sh: $*"; }
die() { # line...
  printf 'kelvaro.sh: %s\n' "$1" >&2
  shift
  [ $# -eq 0 ] || printf '  %s\n' "$@" >&2
  exit 1
}

# --- stages -----------------------------------------------------------------
check_system() {
  local id="" like="" name="this machine"
  if [ -r /etc/os-release ]; then
    id=$(. /etc/os-release && echo "${ID:-}")
    like=$(. /etc/os-release && echo "${ID_LIKE:-}")
    name=$(. /etc/os-release && echo "${PRETTY_NAME:-${ID:-this machine}}")
  fi
  case " $id $like " in
    *" debian "* | *" ubuntu "*) ;;
    *) die "this script sets up Debian or Ubuntu with apt-get, and $name is neither." \
      "Install by hand what the package lists at the top of scripts/kelvaro.sh name, then build with the CMake presets (README)." ;;
  esac
}

# Runs a command as root: directly when we are root, otherwise through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    die "installing packages needs root, and sudo is not installed: run this script as root, or install sudo."
  fi
}

# One update of the package lists and one install, whatever the lists share.
install_packages() { # package...
  local missing=() p
  local -A seen=()
  for p in "$@"; do
    [ -z "${seen[$p]:-}" ] || continue
    seen[$p]=1
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "all ${#seen[@]} packages needed are installed."
    return 0
  fi
  say "installing ${#missing[@]} missing packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# `locale -a` spells es_ES.UTF-8 as es_ES.utf8.
generate_locales() {
  local l
  for l in "${test_locales[@]}"; do
    locale -a | grep -qix "$l.utf-\?8" && continue
    say "generating the locale $l.UTF-8"
    as_root localedef -i "$l" -f UTF-8 "$l.UTF-8"
  done
}

# Before building, so that a missing display costs no build.
check_display() {
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    return 0
  fi
  die "Kelvaro needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." \
    "Run this from a desktop session, or under a virtual X server (package xvfb): xvfb-run bash scripts/kelvaro.sh run"
}

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

build() { # preset
  say "configuring and building the $1 tree"
  cmake --preset "$1" -DKELVARO_WERROR="$werror" >/dev/null
  cmake --build --preset "$1"
}

run_tests() { # test preset
  say "running the tests of the $1 preset"
  ctest --preset "$1"
}

# A browser suite whose only failures came from a crash of the engine's own
# process runs once more (tests/web/browser/runner.mjs), and leaves a file here
# named after it, holding the crash's line.
reruns=build/web/tests/web/browser/reruns

report_reruns() {
  local files=() f
  [ -d "$reruns" ] && files=("$reruns"/*)
  if [ ${#files[@]} -eq 0 ]; then
    say "no browser suite was run a second time."
    return 0
  fi
  local list="" suites="browser suites were" line engine tally=""
  local -A by_engine=()
  for f in "${files[@]}"; do
    line=$(head -n 1 "$f")
    list+="${list:+; }$(basename "$f") ($line)"
    engine=${line%% *} # the line starts with the engine's name
    by_engine[$engine]=$(( ${by_engine[$engine]:-0} + 1 ))
  done
  for engine in "${!by_engine[@]}"; do
    tally+="${tally:+, }$engine ${by_engine[$engine]}"
  done
  [ ${#files[@]} -eq 1 ] && suites="browser suite was"
  say "${#files[@]} $suites run a second time, after their engine crashed ($tally): $list"
}

# The browser edition's tests, then the suites run a second time. When a test
# failed, ctest's summary is said again after that list, so that it stays the
# last thing the command says.
run_web_tests() {
  local log status=0
  log=$(mktemp)
  rm -rf "$reruns"
  say "running the tests of the web preset"
  ctest --preset web | tee "$log" || status=$?
  report_reruns
  if [ "$status" -ne 0 ]; then
    sed -n '/% tests passed, /,$p' "$log"
    rm -f "$log"
    exit "$status"
  fi
  rm -f "$log"
}

# --- commands ---------------------------------------------------------------
case "${1:-}" in
  run)
    check_system
    check_display
    install_packages "${build_packages[@]}" "${run_packages[@]}"
    build program
    exec "$program"
    ;;
  test)
    check_system
    install_packages "${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
    generate_locales
    build asan
    build release
    build web
    run_tests asan
    run_tests release
    # The first browser test installs the browser drivers from their lock file with npm ci.
    run_web_tests
    run_tests release-es
    ;;
  web)
    check_system
    install_packages "${web_packages[@]}"
    build web
    say "built $here/build/web/kelvaro.html: open it in any current browser"
    ;;
  *)
    echo "usage: $0 run|test|web" >&2
    exit 2
    ;;
esac

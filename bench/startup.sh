#!/usr/bin/env bash
# Start-up time and resident memory of kelvaro beside bare Qt windows, on a
# private Xvfb, measured from outside the process.
#   bench/startup.sh [build-dir] [runs]     (defaults: build/release, 11)
# Each start goes through kelvaro_windowwatch, a separate X client that takes
# the time just before it spawns the program, sees the X server map the
# program's window titled "Kelvaro." and then the first frame land in it, and
# reads VmRSS half a second later before it ends the program.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
runs=${2:-11}
app=$build/desktop/kelvaro
floor=$build/bench/kelvaro_barewindow
watch=$build/bench/kelvaro_windowwatch
for binary in "$app" "$floor" "$watch"; do
  [ -x "$binary" ] || { echo "startup: $binary is missing; build the release tree first" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "startup: Xvfb is not installed" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts
# clients. -br: a black root, against which the watcher sees the first frame;
# -noreset: no rebuilding of the server (fonts, keymap) whenever the last
# client leaves, which would land in the next start's time.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "startup: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

# "<ms to mapped> <ms to first frame> <VmRSS KiB>" of one start.
measure() { "$watch" Kelvaro. "$@" 2>"$work/errors" || { cat "$work/errors" >&2; return 1; }; }

# One untimed start of each fills the page cache and the font caches; then
# the three take turns, so that they share whatever the machine is doing.
measure "$app" >/dev/null
measure "$floor" >/dev/null
measure "$floor" title >/dev/null
for _ in $(seq "$runs"); do
  measure "$app" >>"$work/app"
  measure "$floor" >>"$work/floor"
  measure "$floor" title >>"$work/title"
done

median() { # file, column
  cut -d' ' -f"$2" "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
row() { echo "$(median "$1" 1) $(median "$1" 2) $(median "$1" 3)"; }

awk -v runs="$runs" -v cores="$(nproc)" -v display="$DISPLAY" \
    -v app="$(row "$work/app")" -v floor="$(row "$work/floor")" -v title="$(row "$work/title")" 'BEGIN {
  split(app, a); split(floor, f); split(title, t)
  printf "startup: medians of %d starts each, taking turns, on Xvfb %s, %d cores\n", runs, display, cores
  printf "  %-40s %10s %16s %12s\n", "", "mapped (ms)", "first frame (ms)", "VmRSS (MiB)"
  printf "  %-40s %10.1f %16.1f %12.1f\n", "kelvaro (title window)", a[1], a[2], a[3] / 1024
  printf "  %-40s %10.1f %16.1f %12.1f\n", "bare Qt window, 28 controls (floor)", f[1], f[2], f[3] / 1024
  printf "  %-40s %10.1f %16.1f %12.1f\n", "bare Qt window, title shape", t[1], t[2], t[3] / 1024
  printf "  %-40s %10.2f %16.2f %12.2f   (targets <= 1.2)\n", "ratio to the floor", a[1] / f[1], a[2] / f[2], a[3] / f[3]
  printf "  %-40s %10.2f %16.2f %12.2f\n", "ratio to the title shape", a[1] / t[1], a[2] / t[2], a[3] / t[3]
}'

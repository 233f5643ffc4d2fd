#!/usr/bin/env bash
# Build a release tree if needed and run every measurement, then print the
# figures as a Markdown table.
#   bench/run-all.sh [build-dir]     (default: build/release)
# Takes about five minutes, two of them in the clock runs.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build/release}

if [ -f "$build/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [ "$type" != "Release" ]; then
    echo "run-all: $build is a '$type' tree; the figures need a Release build" >&2
    exit 1
  fi
  cmake "$build" -DKELVARO_BENCH=ON >/dev/null
else
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_BENCH=ON >/dev/null
fi
cmake --build "$build" --target kelvaro_bench

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Qt asks for a private runtime folder; one for this run keeps its warning out of the reports.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out/runtime}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

cores=$(nproc)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
echo
echo "machine: $cores cores (nproc), ${cpu:-unknown CPU}, $(uname -sr)"
echo

"$build/bench/kelvaro_tick_bench" | tee "$out/tick"
echo
bash "$here/bench/startup.sh" "$build" 11 | tee "$out/startup"
echo
"$build/bench/kelvaro_clock" 3 | tee "$out/clock"
echo
"$build/bench/kelvaro_stamina" | tee "$out/stamina"

# Fields of the summary lines the programs print.
field() { # file, line pattern, awk field
  awk -v pattern="$2" -v n="$3" 'index($0, pattern) { print $n; exit }' "$out/$1"
}
# The first three plain numbers after the label of a startup line.
startup_row() { awk -v label="  $1" 'index($0, label) == 1 {
  n = split(substr($0, length(label) + 1), f, " ")
  for (i = 1; i <= n && i <= 3; ++i) printf "%s ", f[i]
  print ""; exit }' "$out/startup"; }
read -r app_map app_frame app_mib < <(startup_row "kelvaro (title window)")
read -r floor_map floor_frame floor_mib < <(startup_row "bare Qt window, 28 controls (floor)")
read -r title_map title_frame title_mib < <(startup_row "bare Qt window, title shape")
read -r ratio_map ratio_frame ratio_mib < <(startup_row "ratio to the floor")
read -r tratio_map tratio_frame tratio_mib < <(startup_row "ratio to the title shape")

tick=$(field tick "worst tick, picture widget" 5)
share=$(field tick "worst tick, picture widget" 7 | tr -d '(')
floor=$(field tick "same primitives, bare QPainter" 5)
ratio=$(field tick "  ratio" 2)
each=$(field tick "a QPainter per primitive" 6)
hidden=$(field tick "hidden picture widget" 6)
repaint=$(field tick "with its repaint" 6)
setup=$(field tick "run setup" 3)
clock_s=$(field clock "to the 400th tick" 7)
clock_err=$(field clock "to the 400th tick" 13)
growth() { awk -v phase="$1" '$1 == phase { for (i = 1; i < NF; ++i) if ($i == "growth") print $(i + 1); exit }' "$out/stamina"; }
runs_growth=$(growth runs)
trips_growth=$(growth trips)

cat <<EOF

Markdown summary ($cores cores, ${cpu:-unknown CPU}; medians):

| Measure | Figure | Target |
|---|---|---|
| Worst tick (2 carts erased and drawn, 2 dots) through the picture widget | $tick µs ($share % of the 100 ms tick) | far below 1 % |
| Same 58 primitives, one bare QPainter on a QImage | $floor µs | |
| Ratio tick / bare QPainter | $ratio | ≤ 1.5 |
| Same primitives, a QPainter per primitive | $each µs | (what the widget pays per call) |
| The tick on a hidden picture widget (no changed-area bookkeeping) | $hidden µs | |
| Worst tick with its repaint (offscreen) | $repaint µs | |
| Run setup ("Iniciar Movimiento") | $setup µs | |
| Start-up to the title window's first frame (Xvfb): kelvaro / bare window, 28 controls | $app_frame ms / $floor_frame ms = $ratio_frame | ≤ 1.2 |
| Start-up to the title window mapped: kelvaro / bare window, 28 controls | $app_map ms / $floor_map ms = $ratio_map | ≤ 1.2 |
| Resident memory once shown: kelvaro / bare window, 28 controls | $app_mib MiB / $floor_mib MiB = $ratio_mib | ≤ 1.2 |
| The same against a bare window of the title window's shape (first frame, mapped, memory) | $title_frame ms, $title_map ms, $title_mib MiB: $tratio_frame, $tratio_map, $tratio_mib | |
| Wall time of a 400-tick run (ideal 40.000 s) | $clock_s s ($clock_err %) | within 0.5 % |
| VmRSS growth over 1,000 runs | $runs_growth KiB | under 1 MB |
| VmRSS growth over 1,000 trips between the windows | $trips_growth KiB | under 1 MB |
EOF

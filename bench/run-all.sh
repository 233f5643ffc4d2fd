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

# In the process's CPU time: on a shared machine the scheduler's pauses would
# land in wall time whatever the tick does.
"$build/bench/kelvaro_tick_bench" --clock=cpu | tee "$out/tick"
echo
# The tick and its repaint on screens of ratio 2 and 3 (QT_SCALE_FACTOR).
for ratio in 2 3; do
  "$build/bench/kelvaro_tick_bench" --clock=cpu --ratio=$ratio --benchmark_filter='TickOn(Raster|PictureWidget)/|Repaint' |
    tee "$out/tick$ratio"
  echo
done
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

floor=$(field tick "shared raster alone" 6)
tick=$(field tick "worst tick, picture widget" 5)
share=$(field tick "worst tick, picture widget" 7 | tr -d '(')
over=$(field tick "widget over the raster" 5)
ratio=$(field tick "widget over the raster" 8 | tr -d ')')
hidden=$(field tick "hidden picture widget" 6)
tick2=$(field tick2 "worst tick, picture widget" 5)
tick3=$(field tick3 "worst tick, picture widget" 5)
repaint=$(field tick "repaint of the worst tick" 6)
repaint2=$(field tick2 "repaint of the worst tick" 6)
repaint3=$(field tick3 "repaint of the worst tick" 6)
times=$(field tick "with its repaint" 8 | tr -d '(')
times2=$(field tick2 "with its repaint" 8 | tr -d '(')
times3=$(field tick3 "with its repaint" 8 | tr -d '(')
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
| Worst tick (2 carts erased and drawn, 2 dots) on the shared raster alone: the floor | $floor µs | |
| The same tick through the picture widget | $tick µs ($share % of the 100 ms tick) | far below 1 % |
| The widget over the raster | +$over µs (ratio $ratio) | |
| The tick on a hidden picture widget (no update requests) | $hidden µs | |
| Repaint of the worst tick (offscreen), screen ratio 1 / 2 / 3 | $repaint / $repaint2 / $repaint3 µs | |
| Worst tick with its repaint, in ticks, ratio 1 / 2 / 3 (the tick there: $tick / $tick2 / $tick3 µs) | $times / $times2 / $times3 | ≤ 2 |
| Run setup ("Iniciar Movimiento") | $setup µs | |
| Start-up to the title window's first frame (Xvfb): kelvaro / bare window, 28 controls | $app_frame ms / $floor_frame ms = $ratio_frame | ≤ 1.2 |
| Start-up to the title window mapped: kelvaro / bare window, 28 controls | $app_map ms / $floor_map ms = $ratio_map | ≤ 1.2 |
| Resident memory once shown: kelvaro / bare window, 28 controls | $app_mib MiB / $floor_mib MiB = $ratio_mib | ≤ 1.2 |
| The same against a bare window of the title window's shape (first frame, mapped, memory) | $title_frame ms, $title_map ms, $title_mib MiB: $tratio_frame, $tratio_map, $tratio_mib | |
| Wall time of a 400-tick run (ideal 40.000 s) | $clock_s s ($clock_err %) | within 0.5 % |
| VmRSS growth over 1,000 runs | $runs_growth KiB | under 1 MB |
| VmRSS growth over 1,000 trips between the windows | $trips_growth KiB | under 1 MB |
EOF

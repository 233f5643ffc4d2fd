#!/usr/bin/env bash
# Starts the program where no display can be opened: none named, and one that names no
# X server. Each time it must say so in one line of its own, end with status 1 and leave
# no core file.
#   without_display.sh <path to kelvaro>
set -euo pipefail
kelvaro=$(realpath "${1:?usage: without_display.sh <path to kelvaro>}")

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-nodisplay.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A display number that no X server holds: no socket, no lock file, no abstract socket.
n=987
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do
  n=$((n + 1))
done

status=0
check() { # case name, then the environment changes
  local name=$1 dir
  shift
  dir=$scratch/$(echo "$name" | tr -c 'a-z0-9\n' '-')
  mkdir -p "$dir"
  local code=0
  # Core files would land in the program's working folder, if the system writes them.
  (cd "$dir" && ulimit -c unlimited 2>/dev/null; exec timeout 60 env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
    "$@" "$kelvaro" >"$dir/out" 2>"$dir/err") || code=$?
  local problems=()
  [ "$code" -eq 1 ] || problems+=("status $code, expected 1")
  [ "$(wc -l <"$dir/err")" -eq 1 ] || problems+=("$(wc -l <"$dir/err") lines on stderr, expected one")
  grep -q 'pantalla gráfica' "$dir/err" || problems+=("stderr does not say that a graphical display is needed")
  local cores
  cores=$(find "$dir" -name 'core*' | wc -l)
  [ "$cores" -eq 0 ] || problems+=("left a core file")
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok: $name: $(cat "$dir/err")"
  else
    echo "FAIL: $name: ${problems[*]}; stderr was:" >&2
    sed 's/^/  | /' "$dir/err" >&2
    status=1
  fi
}

check "no display named" -u DISPLAY -u WAYLAND_DISPLAY
check "DISPLAY=:$n, where no X server runs" -u WAYLAND_DISPLAY DISPLAY=":$n"
exit $status

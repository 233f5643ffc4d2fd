#!/usr/bin/env bash
# One run of the program under its own X server, set up with the keyboard and
# checked by the pixels it leaves in the drawing area.
#
#   run_test.sh <path to kelvaro> [folder for the screen grabs]
#
# Needs Xvfb, xdotool, ImageMagick (import, convert), awk and md5sum.
set -euo pipefail

kelvaro=${1:?usage: run_test.sh <path to kelvaro> [grab folder]}
grabs=${2:-}

fail() {
    echo "e2e: FAIL: $*" >&2
    exit 1
}

missing=()
for tool in Xvfb xdotool import convert awk md5sum; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]}"
[ -x "$kelvaro" ] || fail "no program at $kelvaro"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelvaro-e2e.XXXXXX")
if [ -z "$grabs" ]; then
    grabs=$scratch/grabs
fi
mkdir -p "$grabs"
rm -f "$grabs"/*.png "$grabs"/kelvaro.log "$grabs"/xvfb.log

xvfb_pid=
app_pid=
app_status=
app_may_end=

stop_process() { # pid
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local status=$?
    [ -n "$app_pid" ] && stop_process "$app_pid"
    [ -n "$xvfb_pid" ] && stop_process "$xvfb_pid"
    if [ "$status" -ne 0 ]; then
        [ -f "$grabs/kelvaro.log" ] && { echo "--- program output (last lines):" >&2; tail -n 30 "$grabs/kelvaro.log" >&2; }
        echo "e2e: screen grabs and logs are in $grabs" >&2
    fi
    # Grabs kept only in the scratch folder stay when they explain a failure.
    if [ "$status" -eq 0 ] || [ "$grabs" != "$scratch/grabs" ]; then
        rm -rf "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT

# poll <seconds> <what is awaited> <command...>: run the command every 0.1 s
# until it succeeds; give up after the bound. A program that dies unasked ends
# the wait at once.
poll() {
    local bound=$1 what=$2
    shift 2
    local deadline=$((SECONDS + bound))
    until "$@"; do
        if [ -n "$app_pid" ] && [ -z "$app_may_end" ] && ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid" && app_status=0 || app_status=$?
            app_pid=
            fail "the program ended (status $app_status) while waiting for $what"
        fi
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${bound} s waiting for $what"
        sleep 0.1
    done
}

# --- X server ---------------------------------------------------------------
# Xvfb picks a free display itself and writes its number once it takes
# connections. 96 dpi so that Qt maps one layout pixel to one screen pixel
# (Xvfb's own default is 100).
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 -dpi 96 \
    3>"$scratch/display" >"$grabs/xvfb.log" 2>&1 &
xvfb_pid=$!
display_ready() {
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$grabs/xvfb.log")"
    grep -q '^[0-9][0-9]*$' "$scratch/display"
}
poll 20 "Xvfb to take connections" display_ready
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_STYLE_OVERRIDE
export QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
export LC_ALL=C.UTF-8
# A sanitizer build checks for leaks when the program ends; what the X side's
# libraries keep to the end is not ours.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0

# --- program ----------------------------------------------------------------
"$kelvaro" >"$grabs/kelvaro.log" 2>&1 &
app_pid=$!

visible_windows() { xdotool search --onlyvisible --name '^Kelvaro\.$' 2>/dev/null || true; }
one_window_other_than() { # id of the window that was visible before, or ""
    local ids
    ids=$(visible_windows)
    [ "$(printf '%s\n' "$ids" | grep -c .)" -eq 1 ] && [ "$ids" != "$1" ] && shown=$ids
}
# Client coordinates: without a window manager the X window is the client area.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }

shown=
poll 30 "the title window" one_window_other_than ""
title=$shown
import -window "$title" "$grabs/1-title.png"

# "Continuar": Command2 of the title window at (7320, 6840) twips, 2895 x 855.
click "$title" 584 484
poll 15 "the simulation window after \"Continuar\"" one_window_other_than "$title"
window=$shown

# The drawing area, Picture1 at (240, 3960) twips = (16, 264) px, 10455 x 3735
# twips = 697 x 249 px, draws inside its 2-pixel sunken border.
area_left=18 area_top=266 area_width=693 area_height=245
picture_is_cyan() {
    [ "$(import -window "$window" -crop 1x1+360+400 +repage -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')" = "#00FFFF" ]
}
poll 15 "the simulation window to be drawn" picture_is_cyan

# The run, set with the keyboard. A click on the drawing area gives it the
# focus and changes nothing; the tab order from there is Command1, HScroll3..7
# forwards and HScroll2, HScroll1 backwards. Home is a slider's low end, Next
# (PageDown) and Prior (PageUp) its page steps up and down (5 for the positions, 2 for
# the others), Right and Left its arrow steps of 1.
keys=()
press() { # key [times]
    for _ in $(seq "${2:-1}"); do keys+=("$1"); done
}
press shift+Tab 2; press Home; press Next 10          # HScroll1: P1 = -50
press Tab; press Home; press Next 10; press Right     # HScroll2: P2 = -49
press Tab 3; press Next 5                             # HScroll3: V1 = 10, 1.0 per s
press Tab; press Prior 2; press Left                   # HScroll4: V2 = -5, -0.5 per s
press Tab                                              # HScroll5: S1 = 0
press Tab; press Next 2; press Right                  # HScroll6: S2 = 5, 0.5 s
press Tab; press Next 5                               # HScroll7: F = 10, 1.0 s
click "$window" 360 480
xdotool key --delay 20 "${keys[@]}"
import -window "$window" "$grabs/2-set.png"

# "Detener Movimiento", Command3 at (4320, 3120) twips, 2415 x 495: disabled
# exactly while no run is active.
stop_button() { import -window "$window" -crop 161x33+288+208 +repage rgb:- | md5sum; }
idle_stop_button=$(stop_button)

# Back to "Iniciar Movimiento", five steps back from HScroll7, and press it.
keys=()
press shift+Tab 5; press space
xdotool key --delay 20 "${keys[@]}"
stop_button_enabled() { [ "$(stop_button)" != "$idle_stop_button" ]; }
stop_button_disabled() { [ "$(stop_button)" = "$idle_stop_button" ]; }
poll 10 "the run to start (\"Detener Movimiento\" enabled)" stop_button_enabled
started=$SECONDS
import -window "$window" "$grabs/3-running.png"
# 41 timer events of 100 ms end a run with final time 1.0.
poll 30 "the run to end (\"Detener Movimiento\" disabled again)" stop_button_disabled
echo "e2e: the run took about $((SECONDS - started)) s"

# The last tick's paint may still be on its way; take a grab that a second one
# confirms.
settled() {
    import -window "$window" "$grabs/4-end.png"
    [ "$(md5sum <"$grabs/4-end.png")" = "${last_end:-}" ] && return 0
    last_end=$(md5sum <"$grabs/4-end.png")
    return 1
}
poll 10 "the picture to settle after the run" settled

# --- pixels -----------------------------------------------------------------
# W = 10455 and H = 3735 twips, 15 to a pixel; picture x in pixels from the
# area's inside edge. The extent is [-50, -49]: cart 1 runs from -50 to -49
# over 1.0 s, cart 2 starts at -49 at 0.5 s and reaches -49.25 at 1.0 s. So
# world x lies at 0.1W + 0.8W * (x + 50), that is 69.7 + 557.6 * (x + 50) px.
#
# Cart 1 (red): drawn last on tick 40 at Tiempo 1.0000000000000004, x = -49
# (0.9W); dots every 0.1 s from 0.1 to 1.0 at -49.9 .. -49.0, on the row 0.05H.
# Cart 2 (blue, moving left): first drawn on tick 20 (Tiempo just above 0.5);
# dots at 0.5 .. 1.0, at -49, -49.05 .. -49.25, on the row 0.93H; drawn last
# at -49.25 (0.7W).
# A glyph spans 0.08W either side of its x and from 0.2H above its track
# (0.3H, 0.9H) down to its wheels at 0.055H - 0.01W above it.
convert "$grabs/4-end.png" -crop "${area_width}x${area_height}+${area_left}+${area_top}" +repage \
    -depth 8 txt:- >"$scratch/area.txt"

check_cart() { # name colour track_y dot_y facing dot worlds... -- cart world
    local name=$1 colour=$2 track=$3 dot_row=$4 facing=$5
    shift 5
    local dots=()
    while [ "$1" != "--" ]; do dots+=("$1"); shift; done
    awk -v name="$name" -v colour="$colour" -v track="$track" -v dotrow="$dot_row" \
        -v facing="$facing" -v dots="${dots[*]}" -v cart="$2" -v width="$area_width" '
    function px(world) { return (0.1 * W + 0.8 * W * (world + 50)) / 15 }
    BEGIN {
        W = 10455; H = 3735
        dot_y = dotrow * H / 15
        cart_x = px(cart); half = 0.08 * W / 15
        # the 2-pixel pen lies above and left of its line: the ink starts 2 px above the roof
        roof = (track - 0.2) * H / 15 - 2; wheels = ((track - 0.055) * H + 0.01 * W) / 15
        # the band the cart travels in, with its dot row; nothing else of its colour belongs there
        band_top = (track < 0.5) ? 0 : 0.65 * H / 15
        band_bottom = (track < 0.5) ? 0.4 * H / 15 : H / 15
        n_expected = split(dots, expected, " ")
        bad = 0
    }
    NR > 1 {
        split($1, at, /[,:]/); x = at[1] + 0; y = at[2] + 0
        if ($3 != "#" colour) next
        if (y < band_top || y > band_bottom) next
        if (y >= dot_y - 5 && y <= dot_y + 5) { dotcol[x] = 1; next }
        if (x >= cart_x - half - 3 && x <= cart_x + half + 3 && y >= roof - 3 && y <= wheels + 3) {
            if (!glyph++) { minx = maxx = x; miny = maxy = y }
            if (x < minx) minx = x; if (x > maxx) maxx = x
            if (y < miny) miny = y; if (y > maxy) maxy = y
            if (x + 0.5 < cart_x) left++; else right++
            next
        }
        if (stray++ < 5) strays = strays " (" x "," y ")"
    }
    function problem(text) { print "e2e: " name ": " text > "/dev/stderr"; bad = 1 }
    END {
        n = 0
        for (x = 0; x <= width; x++) {
            if ((x in dotcol) && !in_blob) { in_blob = 1; start = x }
            if (!(x in dotcol) && in_blob) {
                in_blob = 0; n++
                centre[n] = (start + x) / 2; extent[n] = x - start
            }
        }
        found = ""
        for (i = 1; i <= n; i++) found = found sprintf(" %.1f", centre[i])
        printf "e2e: %s: %d dots at%s px\n", name, n, found
        if (n != n_expected) problem(sprintf("expected %d trail dots, found %d", n_expected, n))
        for (i = 1; i <= n && i <= n_expected; i++) {
            want = px(expected[i] + 0)
            if (centre[i] - want > 1.5 || want - centre[i] > 1.5)
                problem(sprintf("dot %d at %.1f px, expected %.1f (world %s)", i, centre[i], want, expected[i]))
            if (extent[i] < 3 || extent[i] > 8)
                problem(sprintf("dot %d is %d px wide, expected a small spot", i, extent[i]))
        }
        if (stray) problem(sprintf("%d pixels of its colour left along its path, first at%s", stray, strays))
        if (!glyph) { problem(sprintf("no cart near x = %.1f px", cart_x)); exit bad }
        mid = (minx + maxx + 1) / 2
        printf "e2e: %s: cart spans x %d..%d, y %d..%d (centre %.1f px, expected %.1f); %d px left of centre, %d right\n", \
            name, minx, maxx, miny, maxy, mid, cart_x, left, right
        if (mid - cart_x > 1.5 || cart_x - mid > 1.5)
            problem(sprintf("cart centred at %.1f px, expected %.1f (world %s)", mid, cart_x, cart))
        if (maxx + 1 - minx < 2 * half - 2 || maxx + 1 - minx > 2 * half + 4)
            problem(sprintf("cart is %d px wide, expected %.1f", maxx + 1 - minx, 2 * half + 2))
        if (miny - roof > 2 || roof - miny > 2 || maxy + 1 - wheels > 2 || wheels - maxy - 1 > 2)
            problem(sprintf("cart reaches y %d..%d, expected %.1f..%.1f", miny, maxy, roof, wheels))
        if ((right - left) * facing <= 0)
            problem(sprintf("cart faces the wrong way (%d px left of centre, %d right)", left, right))
        exit bad
    }' "$scratch/area.txt"
}

result=0
check_cart "red cart" FF0000 0.3 0.05 1 \
    -49.9 -49.8 -49.7 -49.6 -49.5 -49.4 -49.3 -49.2 -49.1 -49.0 -- -49 || result=1
check_cart "blue cart" 0000FF 0.9 0.93 -1 \
    -49.25 -49.2 -49.15 -49.1 -49.05 -49 -- -49.25 || result=1
[ "$result" -eq 0 ] || fail "the picture after the run is not what the run's law gives (see $grabs/4-end.png)"

# --- end --------------------------------------------------------------------
# "Regresar" (Command2 at (8400, 3120) twips), then "Salir" on the title
# window (Command1 at (600, 6840) twips): the program ends by itself.
click "$window" 608 224
poll 15 "the title window after \"Regresar\"" one_window_other_than "$window"
[ "$shown" = "$title" ] || fail "\"Regresar\" showed a window other than the title window"
click "$title" 136 484
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
app_may_end=1
poll 15 "the program to end after \"Salir\"" app_ended
wait "$app_pid" && app_status=0 || app_status=$?
app_pid=
[ "$app_status" -eq 0 ] || fail "the program ended with status $app_status after \"Salir\""
echo "e2e: passed"

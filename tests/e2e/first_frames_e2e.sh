#!/usr/bin/env bash
# The first frames of the real trainer under a real X server without a
# window manager. With its maximise option on, the window is first mapped at
# the left edge (-4, 0) at the design size, never centred, and the first
# heartbeat tick maximises it. Until the title is revealed the splash shows
# the title picture alone: no "100%(F9 key)" button to see or click.
source "$(dirname "$0")/lib.sh"
start_x

home=$(new_home maximised)
set_maximise_option "$home"

# A slow clock: the first 50 ms tick comes after 10 s, the reveal long
# after the checks below.
(cd "$home" && VRN_TEST_CLOCK_RATE=0.005 exec ./vrnqx32 >>"$home/out.log" 2>&1) &
pid=$!
E2E_PIDS+=($pid)
started=$(date +%s%N)
ms_since_start() { echo $(( ($(date +%s%N) - started) / 1000000 )); }
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window with the maximise option"
first="$(position_of "$win") $(geometry_of "$win")"
seen=$(ms_since_start)
(( seen < 9000 )) || fail "the window was first seen after $seen ms, too near the first tick to tell how it was first shown"
[ "$first" = "-4,0 480x300" ] || fail "the window first shows at $first, not at -4,0 480x300"

# The splash at the design size: where "100%(F9 key)" stands (24 x 22 at
# (446, 10)) the title picture is black.
if region_lit "$win" 446 10 24 22; then fail "the 100% button shows during the splash"; fi

# The first tick maximises the window; a click where the button stands at
# that size (its middle by the scaling rule) does nothing.
maximised() { [ "$(position_of "$win") $(geometry_of "$win")" = "0,0 1280x1024" ]; }
eventually 30 "the first tick did not maximise the window" maximised
read -r x y <<<"$(awk 'BEGIN { p = (1280 * 100 / 480) * 0.01; q = (1024 * 100 / 300) * 0.01
  printf "%d %d\n", int(446 * p) + int(int(24 * p) / 2), int(10 * q) + int(int(22 * q) / 2) }')"
if region_lit "$win" $((x - 20)) $((y - 20)) 40 40; then fail "the 100% button shows during the splash when maximised"; fi
xdotool mousemove --window "$win" "$x" "$y" click 1
# ESC after the click: once its quit question shows, the click has been
# taken too.
focus "$win"
xdotool key Escape
box=$(wait_window "$pid" VRNQX32 "$win") || fail "no quit question"
[ "$(geometry_of "$win")" = 1280x1024 ] || fail "a click during the splash shrank the window to $(geometry_of "$win")"
focus "$box"
xdotool key Return
wait_exit "$pid"
echo "PASS (first shown at -4,0 480x300 after $seen ms)"

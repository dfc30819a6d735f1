#!/usr/bin/env bash
# The real trainer under a real X server: it starts with its window and its
# icon, ignores keys before its first heartbeat tick, shows the about screen
# with X, comes back to the very title picture with any key, and quits
# cleanly through ESC and the quit question.
source "$(dirname "$0")/lib.sh"
start_x

# The program keeps its files beside itself: run a copy in the scratch folder.
cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
# A slow clock (the first 50 ms tick comes after 2.5 s) leaves room to act
# before the first heartbeat tick.
VRN_TEST_CLOCK_RATE=0.02 ./vrnqx32 >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
started=$(date +%s%N)

win=$(wait_window VRNQX32) || fail "no window titled VRNQX32"
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "480x300" ] || fail "window is $geometry, not 480x300"
# The window carries the program's 32 x 32 icon.
xprop -id "$win" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "the window has no 32 x 32 icon"

# Before the first tick an X is ignored: the picture stays as it was.
title_digest=$(settled_digest "$win") || fail "the title screen does not settle"
xdotool windowfocus "$win" key x
sleep 0.3
after_early_x=$(settled_digest "$win") || fail "the screen does not settle after the early X"
(( ($(date +%s%N) - started) / 1000000 < 2500 )) || fail "too slow to act before the first tick"
[ "$after_early_x" = "$title_digest" ] || fail "the early X changed the screen"
# Nor does it act later, once the tick has come.
sleep 2.5
[ "$(window_digest "$win")" = "$title_digest" ] || fail "the early X acted after the first tick"

# Past the first tick keys act: X opens the about screen.
xdotool windowfocus "$win" key x
sleep 0.5
about_digest=$(settled_digest "$win") || fail "the about screen does not settle"
[ "$about_digest" != "$title_digest" ] || fail "X did not open the about screen"

# Any key returns to exactly the title picture.
xdotool windowfocus "$win" key a
sleep 0.5
back_digest=$(settled_digest "$win") || fail "the screen does not settle after leaving the about screen"
[ "$back_digest" = "$title_digest" ] || fail "a key did not bring back the title picture"

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
quit_by_escape "$win" "$pid"
echo "PASS"

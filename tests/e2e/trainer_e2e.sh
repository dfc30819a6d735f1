#!/usr/bin/env bash
# The real trainer under a real X server: it starts with its window, ignores
# keys before its first heartbeat tick, shows the about screen with X, comes
# back with any key, and quits cleanly through ESC and the quit question.
source "$(dirname "$0")/lib.sh"
start_x

# The program keeps its files beside itself: run a copy in the scratch folder.
cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
# A slow clock (50 ms ticks every second) leaves room to act before the
# first heartbeat tick.
VRN_CLOCK_RATE=0.05 ./vrnqx32 >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)

win=$(wait_window VRNQX32) || fail "no window titled VRNQX32"
xdotool windowfocus "$win" key x
geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "480x300" ] || fail "window is $geometry, not 480x300"
sleep 0.3
title_digest=$(window_digest "$win")

# Past the first tick keys act: X opens the about screen.
sleep 1.5
digest_before_x=$(window_digest "$win")
[ "$digest_before_x" = "$title_digest" ] || fail "the early X changed the screen"
xdotool windowfocus "$win" key x
sleep 0.5
about_digest=$(window_digest "$win")
[ "$about_digest" != "$title_digest" ] || fail "X did not open the about screen"

# Any key returns to the title screen.
xdotool windowfocus "$win" key a
sleep 0.5
back_digest=$(window_digest "$win")
[ "$back_digest" != "$about_digest" ] || fail "a key did not leave the about screen"

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
xdotool windowfocus "$win" key Escape
box=$(wait_window VRNQX32 "$win") || fail "no quit question"
xdotool windowfocus "$box" key Return
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.025; done
kill -0 "$pid" 2>/dev/null && fail "the trainer did not exit"
wait "$pid" || fail "the trainer exited with $?"
echo "PASS"

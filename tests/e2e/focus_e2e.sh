#!/usr/bin/env bash
# Where no window manager runs, the window that opened a modal box gets the
# keyboard focus back when the box closes: keys reach the trainer again
# while the pointer rests outside its window.
source "$(dirname "$0")/lib.sh"
start_x
cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
./vrnqx32 >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
win=$(wait_window VRNQX32) || fail "no window titled VRNQX32"
xdotool mousemove 2 2  # over the root window, far from the trainer's
sleep 0.3              # past the first heartbeat tick

# ESC asks the quit question; ESC again answers it with いいえ.
xdotool key Escape
box=$(wait_window VRNQX32 "$win") || fail "no quit question"
xdotool key Escape
for _ in $(seq 200); do xdotool search --onlyvisible --name '^VRNQX32$' | grep -qx "$box" || break; sleep 0.025; done
xdotool search --onlyvisible --name '^VRNQX32$' | grep -qx "$box" && fail "ESC did not close the quit question"

# The next ESC reaches the trainer, not the root window: the question again.
xdotool key Escape
box=$(wait_window VRNQX32 "$win") || fail "the trainer lost the keyboard focus to the closed box"
xdotool key Return
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.025; done
kill -0 "$pid" 2>/dev/null && fail "the trainer did not exit"
wait "$pid" || fail "the trainer exited with $?"
echo "PASS"

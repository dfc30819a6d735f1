#!/usr/bin/env bash
# Where no window manager runs, the window that opened a modal box gets the
# keyboard focus back when the box closes: keys reach the trainer again
# while the pointer rests outside its window.
source "$(dirname "$0")/lib.sh"
start_x
start_trainer "$(new_home trainer)"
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
wait_exit "$pid"
echo "PASS"

#!/usr/bin/env bash
# Where no window manager runs, the window that opened a modal box gets the
# keyboard focus back when the box closes: keys reach the trainer again
# while the pointer rests outside its window. And the focused "閉じる" of the
# settings screen, hidden with its screen, takes no keys from the screens
# that follow it.
source "$(dirname "$0")/lib.sh"
start_x
start_trainer "$(new_home trainer)"
win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
xdotool mousemove 2 2  # over the root window, far from the trainer's
wait_ready "$win"

# ESC asks the quit question; ESC again answers it with いいえ.
expect_focus "$win"
xdotool key Escape
box=$(wait_window "$pid" VRNQX32 "$win") || fail "no quit question"
expect_focus "$box"
xdotool key Escape
box_gone() { local all; all=$(titled_windows "$pid" VRNQX32); ! grep -qx "$box" <<<"$all"; }
eventually 20 "ESC did not close the quit question" box_gone

# The next ESC reaches the trainer, not the root window: the question again.
expect_focus "$win"
xdotool key Escape
box=$(wait_window "$pid" VRNQX32 "$win") || fail "the trainer lost the keyboard focus to the closed box"
expect_focus "$box"
xdotool key Return
wait_exit "$pid"

# F2 opens the settings screen, Space on its "閉じる" the title again, Space
# the mode select, "1" an ABC session, where "abc" are three right keys and
# "111" three wrong ones. A first start and quit leave the default switches
# in the data file.
home=$(new_home settings)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window"
wait_ready "$win"
quit_by_escape "$win" "$pid"
f=$home/vrnqx32.dat
bits=$(u8 "$f" 3468)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window"
wait_ready "$win"
focus "$win"
xdotool key F2
eventually 20 "F2 opens no settings screen" settings_shown "$win"
settings_to_abc_keys
kill -TERM "$pid"  # saves as a quit does
wait_exit "$pid"
[ "$(u16 "$f" 3383)" = 1 ] || fail "ABC 30 s starts: $(u16 "$f" 3383), not 1"
[ "$(u32 "$f" 3370)" = 3 ] || fail "right keys: $(u32 "$f" 3370), not 3"
[ "$(u32 "$f" 3366)" = 6 ] || fail "all keys: $(u32 "$f" 3366), not 6"
[ "$(u8 "$f" 3468)" = "$bits" ] || fail "the switches went from $bits to $(u8 "$f" 3468)"
echo "PASS"

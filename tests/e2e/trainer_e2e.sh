#!/usr/bin/env bash
# The real trainer under a real X server: it starts with its window and its
# icon, ignores keys before its first heartbeat tick, shows the about screen
# with X, comes back to the very title picture with any key, and quits
# cleanly through ESC and the quit question. With BMPJPGLOADON a picture
# beside it replaces the title picture.
source "$(dirname "$0")/lib.sh"
start_x

# The program keeps its files beside itself: run a copy in the scratch folder.
cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
# A slow clock (the first 50 ms tick comes after 12.5 s) leaves room to act
# before the first heartbeat tick, also on a busy machine. Times are read in
# the program's time: real time since the start times the rate, which is
# never less than the program's own.
rate=0.004
VRN_TEST_CLOCK_RATE=$rate ./vrnqx32 >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
started=$(date +%s%N)
program_ms() { awk -v ns="$(($(date +%s%N) - started))" -v r="$rate" 'BEGIN { printf "%d\n", ns / 1e6 * r }'; }

win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
geometry=$(geometry_of "$win")
[ "$geometry" = "480x300" ] || fail "window is $geometry, not 480x300"
# The window carries the program's 32 x 32 icon.
icon=$(xprop -id "$win" _NET_WM_ICON) || fail "no icon property of window $win"
grep -q "Icon (32 x 32)" <<<"$icon" || fail "the window has no 32 x 32 icon"

# Before the first tick an X is ignored: the picture stays as it was.
title_digest=$(settled_digest "$win") || fail "the title screen does not settle"
focus "$win"
xdotool key x
early=$(program_ms)
(( early < 40 )) || fail "too slow to act before the first tick (the X went after $early ms of the program's time)"
sleep 0.3
after_early_x=$(settled_digest "$win") || fail "the screen does not settle after the early X"
[ "$after_early_x" = "$title_digest" ] || fail "the early X changed the screen"
# Nor does it act later, once the tick has come.
# (The tick is due at 50 ms of the program's time: past 60 ms it has come,
# however busy the machine.)
while (( $(program_ms) < 60 )); do sleep 0.1; done
[ "$(window_digest "$win")" = "$title_digest" ] || fail "the early X acted after the first tick"

# Past the first tick keys act: X opens the about screen.
shows_title() { [ "$(window_digest "$win")" = "$title_digest" ]; }
shows_other() { ! shows_title; }
keys x
eventually 20 "X did not open the about screen" shows_other
about_digest=$(settled_digest "$win") || fail "the about screen does not settle"
[ "$about_digest" != "$title_digest" ] || fail "the about screen gave way to the title picture"

# Any key returns to exactly the title picture.
keys a
eventually 20 "a key did not bring back the title picture" shows_title

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
quit_by_escape "$win" "$pid"

# A background picture: a magenta BMP beside the program (and a damaged
# JPEG, which is passed over) becomes the title picture, which stays behind
# the title with STARTZKEY.
home=$(new_home picture)
perl -e '($w, $h) = (480, 300); $img = pack("C3", 255, 0, 255) x ($w * $h);
         print "BM", pack("VvvV", 54 + length $img, 0, 0, 54),
           pack("VllvvVVllVV", 40, $w, $h, 1, 24, 0, length $img, 2835, 2835, 0, 0), $img' >"$home/vrnqx32.bmp"
head -c 300 /dev/urandom >"$home/vrnqx32.jpg"
printf '[VRNQX32]\r\nSTARTZKEY=1\r\nBMPJPGLOADON=1\r\n' >"$home/vrnqx32.cfg"
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "the trainer with a background picture shows no window"
magenta() { (($(count_colour "$win" 40 20 100 80 FF00FF) == 100 * 80)); }
eventually 20 "the title does not show the picture's magenta in all of the box 40 20 100 80" magenta
quit_by_escape "$win" "$pid"
[ "$(stat -c %s "$home/vrnqx32.dat")" = 4095 ] || fail "the trainer with a picture left no data file"
echo "PASS"

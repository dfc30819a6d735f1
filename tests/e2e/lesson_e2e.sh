#!/usr/bin/env bash
# The lesson course of the real trainer under a real X server: from the
# title screen, Space and "0" open lesson 1; its guided keys f, d, s, a are
# typed as the lesson keyboard marks them (a wrong key moves nothing); after
# the pause the drill of 50 characters is typed by following the key the
# keyboard marks, and it passes. ESC leaves the course for the title.
source "$(dirname "$0")/lib.sh"
start_x

home=$(new_home trainer)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
wait_ready "$win"

# The lesson keyboard sits at (8, 104); the home row's A S D F keys at 34
# pixel steps from (32, 74) inside it. The key to press has a red face: one
# picture of the row tells which.
marked() {
  window_pixels "$win" 40 180 136 29 | awk '
    $1 > 200 && $2 < 60 && $3 < 60 { x = (NR - 1) % 136; n[int(x / 34)]++ }
    END { split("a s d f", k, " "); for (i = 0; i < 4; i++) if (n[i] > 200) printf "%s", k[i + 1] }'
}
# The same for j, the first key of lesson 2.
j_marked() { (( $(count_colour "$win" $((8 + 32 + 6 * 34 + 2)) 180 29 29 FF0000) > 200 )); }

keys space 0
[ "$(marked)" = f ] || fail "lesson 1 does not start by marking f (marked: '$(marked)')"
keys j
[ "$(marked)" = f ] || fail "a wrong key moved the guided step"
for k in f d s; do
  keys "$k"
  next=$(marked)
  case $k in f) want=d ;; d) want=s ;; s) want=a ;; esac
  [ "$next" = "$want" ] || fail "after $k the keyboard marks '$next', not $want"
done
keys a
[ "$(marked)" = "" ] || fail "a key is still marked after the last guided key"

# The drill appears after the pause (ten lesson-timer ticks).
one_marked() { k=$(marked); [ ${#k} = 1 ]; }
eventually 20 "no drill after the guided keys (the keyboard marks '$(marked)')" one_marked
for i in $(seq 50); do
  k=$(marked)
  [ ${#k} = 1 ] || fail "drill character $i: the keyboard marks '$k'"
  keys "$k"
done
# Passed: "  このレッスンは合格です.次に進みます.  ", blue on yellow at (8, 66).
passed() { (($(count_colour "$win" 8 66 200 12 FFFF00) > 500)); }
eventually 10 "no pass message after the drill" passed
# Three seconds later lesson 2 begins with its first key, j.
eventually 20 "lesson 2 does not mark j" j_marked

keys Escape
quit_by_escape "$win" "$pid"
# The lesson start is counted: LessonStarts at 3425, all starts at 3427.
[ "$(u16 "$home/vrnqx32.dat" 3425)" = 1 ] || fail "lesson starts: $(u16 "$home/vrnqx32.dat" 3425)"
[ "$(u32 "$home/vrnqx32.dat" 3427)" = 1 ] || fail "all starts: $(u32 "$home/vrnqx32.dat" 3427)"
echo "PASS"

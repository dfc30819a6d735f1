#!/usr/bin/env bash
# Layout scaling of the real trainer under a real X server without a window
# manager: the window dragged to 960 x 600 shows the about screen twice as
# large (every sample of the 480 x 300 picture at twice its place), a cut to
# twice as wide as high, and a click on "100%(F9 key)" of the title screen at
# its new place brings back 480 x 300 and the first picture. The about
# screen, unlike the animated title, holds still between the pictures. Sizes
# beyond the screen end at its size, with the controls scaled to it. With
# its maximise option on, the trainer covers the screen from its first
# heartbeat tick, which on a bare X server only the layer can do.
source "$(dirname "$0")/lib.sh"
start_x

start_trainer "$(new_home trainer)"

win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
# Waits until the window has the size $1 (WxH); returns 1 when it does not
# within 20 s.
wait_geometry() {
  local deadline=$(($(date +%s%N) + 20000000000))
  until [ "$(geometry_of "$win")" = "$1" ]; do
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.05
  done
}
# The about screen shows its cyan line "リサイズ2，ネブリカ 搭載" at its
# place at 480 x 300, or at twice that size (where the unscaled screen
# shows nothing cyan).
about_shown() { (($(count_colour "$win" 165 68 150 14 00FFFF) > 50)); }
about_doubled() { (($(count_colour "$win" 400 138 200 24 00FFFF) > 100)); }
# The "100%(F9 key)" button lights the box around ($1, $2).
button_at() { region_lit "$win" $(($1 - 20)) $(($2 - 20)) 40 40; }
[ "$(geometry_of "$win")" = "480x300" ] || fail "window is $(geometry_of "$win"), not 480x300"
# Past the first heartbeat tick, which opens the keys and the resize handling.
wait_ready "$win"
keys x
eventually 20 "X opens no about screen" about_shown

# The colours (RRGGBB) of a 16 x 10 grid of points over 480 x 300 in an xwd
# picture of a 32-bit visual, taken at `scale` times that size: one a line.
xwd_field() { od -An -tu4 --endian=big -j "$2" -N 4 "$1" | tr -d ' '; }
sample_grid() {
  local file=$1 scale=$2
  local at=$(( $(xwd_field "$file" 0) + 12 * $(xwd_field "$file" 76) )) line=$(xwd_field "$file" 48)
  od -An -v -tx4 --endian=little -j "$at" -w"$line" "$file" | awk -v s="$scale" '
    (NR - 1) % (30 * s) == 15 * s && NR - 1 <= 285 * s {
      for (x = 15; x <= 465; x += 30) print substr($(x * s + 1), 3, 6)
    }'
}
# How many points of the grid show the same colour (within 40 in each
# channel) in a picture and in a second one taken at `scale` times its size.
matching_points() {
  paste <(sample_grid "$1" 1) <(sample_grid "$2" "$3") | awk '
    function hex(h,   i, v) { v = 0; for (i = 1; i <= 2; i++) v = v * 16 + index("0123456789abcdef", substr(h, i, 1)) - 1; return v }
    { ok = 1; for (i = 1; i <= 5; i += 2) { d = hex(substr($1, i, 2)) - hex(substr($2, i, 2)); if (d < -40 || d > 40) ok = 0 } n += ok }
    END { print n + 0; exit NR != 160 }' || fail "not 160 points in the pictures $1 and $2"
}

save_picture "$win" "$E2E_TMP/design.xwd"

# Dragged larger: every control moves, grows and takes a larger font. The
# window stays on the screen, which the picture needs.
xdotool windowmove "$win" 0 0
xdotool windowsize "$win" 960 600
wait_geometry 960x600 || fail "the window did not take 960x600 (it is $(geometry_of "$win"))"
eventually 20 "the about screen was not laid out at 960x600" about_doubled
save_picture "$win" "$E2E_TMP/double.xwd"
same=$(matching_points "$E2E_TMP/design.xwd" "$E2E_TMP/double.xwd" 2)
(( same >= 136 )) || fail "only $same of 160 points of the 480x300 picture show at twice their place at 960x600"
# Nor is it the small picture with a margin: most of the corner beyond
# 480 x 300 differs from what the small picture shows at the same place.
unscaled=$(matching_points "$E2E_TMP/design.xwd" "$E2E_TMP/double.xwd" 1)
(( unscaled < same )) || fail "the 960x600 picture is no larger than the 480x300 one"

# Too wide: cut to twice as wide as high.
xdotool windowsize "$win" 1000 300
wait_geometry 600x300 || fail "1000x300 was not cut to 600x300 (it is $(geometry_of "$win"))"
xdotool windowsize "$win" 960 600
wait_geometry 960x600 || fail "the window did not take 960x600 again"

# Back to the title screen, whose "100%(F9 key)" sits at the top right
# corner, now 48 x 44 at (908, 4).
keys a
eventually 20 "no 100% button at (932, 26) at 960x600" button_at 932 26
xdotool mousemove --window "$win" 932 26 click 1
wait_geometry 480x300 || fail "100% did not bring back 480x300 (it is $(geometry_of "$win"))"
keys x
eventually 20 "X opens no about screen at 480x300 again" about_shown
save_picture "$win" "$E2E_TMP/back.xwd"
back=$(matching_points "$E2E_TMP/design.xwd" "$E2E_TMP/back.xwd" 1)
(( back >= 152 )) || fail "only $back of 160 points are as they were before the resizes"

# Asked for more than the screen, with no window manager to hold the limit
# the window gives itself: it ends within 1280 x 1024, and its controls take
# that size, "100%(F9 key)" at the top right corner among them, whose middle
# the scaling rule puts at (trunc(446 p) + trunc(24 p) / 2, trunc(10 q) +
# trunc(22 q) / 2).
button_middle() {
  awk -v w="$1" -v h="$2" 'BEGIN {
    p = (w * 100 / 480) * 0.01; q = (h * 100 / 300) * 0.01
    printf "%d %d\n", int(446 * p) + int(int(24 * p) / 2), int(10 * q) + int(int(22 * q) / 2) }'
}
for ask in "1920 1000 1280x1000" "2400 1200 1280x1024" "1300 1100 1280x1024"; do
  read -r w h want <<<"$ask"
  keys q  # a title key that does nothing but hold off the idle alternation
  xdotool windowsize "$win" "$w" "$h"
  wait_geometry "$want" || fail "asked for ${w}x$h, the window is $(geometry_of "$win"), not $want"
  read -r x y <<<"$(button_middle "${want%x*}" "${want#*x}")"
  eventually 20 "at $want no \"100%\" shows at ($x, $y) where the scaling rule puts it" button_at "$x" "$y"
  xdotool mousemove --window "$win" "$x" "$y" click 1
  wait_geometry 480x300 || fail "at $want no \"100%\" at ($x, $y) where the scaling rule puts it"
done

kill "$pid"
wait_exit "$pid"

# The maximise option (bit 2 of the option byte at 3469) of a data file
# that a first start and quit left: at the first heartbeat tick the window
# covers the screen from its corner; "100%" brings back 480 x 300.
home=$(new_home maximised)
set_maximise_option "$home"
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window with the maximise option"
wait_geometry 1280x1024 || fail "with the maximise option the window is $(geometry_of "$win"), not the screen's 1280x1024"
position=$(position_of "$win")
[ "$position" = 0,0 ] || fail "the maximised window lies at $position, not at the screen's corner"
read -r x y <<<"$(button_middle 1280 1024)"
# The button shows from the reveal on, about 2 s after start.
eventually 20 "the maximised window shows no 100% button at ($x, $y)" button_at "$x" "$y"
xdotool mousemove --window "$win" "$x" "$y" click 1
wait_geometry 480x300 || fail "100% did not bring the maximised window back to 480x300 (it is $(geometry_of "$win"))"
quit_by_escape "$win" "$pid"
echo "PASS ($same of 160 points at twice their place; $back back at 100%)"

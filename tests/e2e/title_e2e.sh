#!/usr/bin/env bash
# The real trainer's title screen under a real X server: the splash gives
# way to the title controls about 2 s after start, a switch key toggles its
# label's colours, I opens the statistics page, a click on "SPC" turns it,
# and ESC with はい quits.
source "$(dirname "$0")/lib.sh"
start_x

# The "REVERSE" label (switch R) and the statistics image on the info pages.
reverse_box=(232 126 54 12)
stats_box=(83 8 313 249)

start_trainer "$(new_home trainer)"
started=$(date +%s%N)
ms_since_start() { echo $(( ($(date +%s%N) - started) / 1000000 )); }

win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
splash=$(settled_digest "$win") || fail "the splash does not settle"
(( $(ms_since_start) < 1500 )) || fail "too slow to see the splash before the reveal"
[ "$(count_colour "$win" "${reverse_box[@]}" FFFFFF)" -lt 100 ] || fail "the title shows before the reveal"

# The reveal: the first change of the picture.
revealed_at=
for _ in $(seq 200); do
  if [ "$(window_digest "$win")" != "$splash" ]; then revealed_at=$(ms_since_start); break; fi
  sleep 0.02
done
[ -n "$revealed_at" ] || fail "the title controls never appeared"
(( revealed_at >= 1900 && revealed_at <= 6000 )) || fail "the reveal came after $revealed_at ms, not about 2 s"
sleep 0.3
[ "$(count_colour "$win" "${reverse_box[@]}" FFFFFF)" -gt 300 ] || fail "the title picture did not give way"
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -eq 0 ] || fail "REVERSE shows on before R"

# R toggles switch R: maroon on silver, then silver on the title's white again.
keys r
sleep 0.1
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -gt 10 ] || fail "R did not colour REVERSE's text"
[ "$(count_colour "$win" "${reverse_box[@]}" C0C0C0)" -gt 300 ] || fail "R did not show REVERSE's background"
keys R
sleep 0.1
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -eq 0 ] || fail "R again left REVERSE on"
[ "$(count_colour "$win" "${reverse_box[@]}" FFFFFF)" -gt 300 ] || fail "R again left REVERSE's background"

# I opens the statistics page: white on black with its coloured lines.
keys i
sleep 0.1
black=$(count_colour "$win" "${stats_box[@]}" 000000)
(( black > 313 * 249 * 3 / 4 )) || fail "the statistics page is not shown ($black black pixels)"
[ "$(count_colour "$win" "${stats_box[@]}" FF00FF)" -gt 50 ] || fail "the statistics page lacks its totals"
[ "$(count_colour "$win" "${stats_box[@]}" 00FFFF)" -gt 50 ] || fail "the statistics page lacks its key record"

# A click in the middle of the side label "SPC" (24 x 16 at (4, 64)), which
# the info pages lie beside, turns to page 2: "Miss shot key." in aqua above
# the chart.
miss_title_box=(22 10 84 13)
[ "$(count_colour "$win" "${miss_title_box[@]}" 00FFFF)" -eq 0 ] || fail "page 2 shows before the click"
xdotool mousemove --window "$win" 16 72 click 1
sleep 0.4
[ "$(count_colour "$win" "${miss_title_box[@]}" 00FFFF)" -gt 20 ] || fail "a click on SPC did not turn the info page"

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
quit_by_escape "$win" "$pid"
echo "PASS (the reveal after $revealed_at ms)"

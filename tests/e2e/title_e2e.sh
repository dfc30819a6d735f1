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

# The program's clock runs at a fifth of real time: the reveal at 2 s of
# its time comes after 10 s of real time, and a time measured in real time
# and multiplied by the rate is never less than the program's own time. So
# a busy machine cannot make the splash seem missed or the reveal late.
rate=0.2
VRN_TEST_CLOCK_RATE=$rate start_trainer "$(new_home trainer)"
started=$(date +%s%N)
program_ms() { awk -v ns="$(($(date +%s%N) - started))" -v r="$rate" 'BEGIN { printf "%d\n", ns / 1e6 * r }'; }

win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
splash=$(settled_digest "$win") || fail "the splash does not settle"
(( $(program_ms) < 1500 )) || fail "too slow to see the splash before the reveal ($(program_ms) ms of the program's time)"
[ "$(count_colour "$win" "${reverse_box[@]}" FFFFFF)" -lt 100 ] || fail "the title shows before the reveal"

# The reveal: the first change of the picture.
revealed_at=
deadline=$(($(date +%s%N) + 60000000000))
while (($(date +%s%N) < deadline)); do
  if [ "$(window_digest "$win")" != "$splash" ]; then revealed_at=$(program_ms); break; fi
  sleep 0.02
done
[ -n "$revealed_at" ] || fail "the title controls never appeared"
(( revealed_at >= 1900 && revealed_at <= 6000 )) || fail "the reveal came after $revealed_at ms of the program's time, not about 2 s"
eventually 10 "the title picture did not give way" title_shown "$win"
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -eq 0 ] || fail "REVERSE shows on before R"

# R toggles switch R: maroon on silver, then silver on the title's white again.
# Each check waits for the picture that the key should bring.
more_than() { (($(count_colour "$win" "${@:3}") > $2)); }
keys r
eventually 10 "R did not colour REVERSE's text" more_than "$win" 10 "${reverse_box[@]}" 800000
eventually 10 "R did not show REVERSE's background" more_than "$win" 300 "${reverse_box[@]}" C0C0C0
keys R
eventually 10 "R again left REVERSE's background" more_than "$win" 300 "${reverse_box[@]}" FFFFFF
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -eq 0 ] || fail "R again left REVERSE on"

# I opens the statistics page: white on black with its coloured lines.
keys i
eventually 10 "the statistics page is not shown" more_than "$win" $((313 * 249 * 3 / 4)) "${stats_box[@]}" 000000
eventually 10 "the statistics page lacks its totals" more_than "$win" 50 "${stats_box[@]}" FF00FF
eventually 10 "the statistics page lacks its key record" more_than "$win" 50 "${stats_box[@]}" 00FFFF

# A click in the middle of the side label "SPC" (24 x 16 at (4, 64)), which
# the info pages lie beside, turns to page 2: "Miss shot key." in aqua above
# the chart.
miss_title_box=(22 10 84 13)
[ "$(count_colour "$win" "${miss_title_box[@]}" 00FFFF)" -eq 0 ] || fail "page 2 shows before the click"
xdotool mousemove --window "$win" 16 72 click 1
eventually 10 "a click on SPC did not turn the info page" more_than "$win" 20 "${miss_title_box[@]}" 00FFFF

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
quit_by_escape "$win" "$pid"
echo "PASS (the reveal after $revealed_at ms of the program's time)"

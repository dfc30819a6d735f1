#!/usr/bin/env bash
# The real trainer's title screen under a real X server: the splash gives
# way to the title controls about 2 s after start, a switch key toggles its
# label's colours, I opens the statistics page, and ESC with はい quits.
source "$(dirname "$0")/lib.sh"
start_x

# How many pixels of window $1 in the box x y w h lie within 40 of the colour
# RRGGBB in every channel (an XWD picture of depth 24, 32 bits a pixel).
count_colour() {
  xwd -silent -id "$1" | perl -e '
    my ($x0, $y0, $w, $h, $hex) = @ARGV;
    binmode STDIN; local $/; my $d = <STDIN>;
    my @f = unpack("N25", $d);
    my ($hsize, $order, $bpp, $bpl, $ncolors) = @f[0, 7, 11, 12, 19];
    die "not 32 bits a pixel\n" unless $bpp == 32;
    my $base = $hsize + 12 * $ncolors;
    my @want = map { hex } unpack("(A2)3", $hex);
    my $n = 0;
    for my $y ($y0 .. $y0 + $h - 1) {
      for my $x ($x0 .. $x0 + $w - 1) {
        my $p = unpack($order ? "N" : "V", substr($d, $base + $y * $bpl + 4 * $x, 4));
        my @rgb = (($p >> 16) & 255, ($p >> 8) & 255, $p & 255);
        $n++ unless grep { abs($rgb[$_] - $want[$_]) > 40 } 0 .. 2;
      }
    }
    print "$n\n";' "$2" "$3" "$4" "$5" "$6"
}
# The "REVERSE" label (switch R) and the statistics image on the info pages.
reverse_box=(232 126 54 12)
stats_box=(83 8 313 249)

cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
./vrnqx32 >"$E2E_TMP/out.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)
started=$(date +%s%N)
ms_since_start() { echo $(( ($(date +%s%N) - started) / 1000000 )); }

win=$(wait_window VRNQX32) || fail "no window titled VRNQX32"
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
xdotool windowfocus "$win" key r
sleep 0.4
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -gt 10 ] || fail "R did not colour REVERSE's text"
[ "$(count_colour "$win" "${reverse_box[@]}" C0C0C0)" -gt 300 ] || fail "R did not show REVERSE's background"
xdotool windowfocus "$win" key R
sleep 0.4
[ "$(count_colour "$win" "${reverse_box[@]}" 800000)" -eq 0 ] || fail "R again left REVERSE on"
[ "$(count_colour "$win" "${reverse_box[@]}" FFFFFF)" -gt 300 ] || fail "R again left REVERSE's background"

# I opens the statistics page: white on black with its coloured lines.
xdotool windowfocus "$win" key i
sleep 0.4
black=$(count_colour "$win" "${stats_box[@]}" 000000)
(( black > 313 * 249 * 3 / 4 )) || fail "the statistics page is not shown ($black black pixels)"
[ "$(count_colour "$win" "${stats_box[@]}" FF00FF)" -gt 50 ] || fail "the statistics page lacks its totals"
[ "$(count_colour "$win" "${stats_box[@]}" 00FFFF)" -gt 50 ] || fail "the statistics page lacks its key record"

# ESC asks "終了しますか？"; Enter answers with the default button, はい.
xdotool windowfocus "$win" key Escape
box=$(wait_window VRNQX32 "$win") || fail "no quit question"
xdotool windowfocus "$box" key Return
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.025; done
kill -0 "$pid" 2>/dev/null && fail "the trainer did not exit"
wait "$pid" || fail "the trainer exited with $?"
echo "PASS (the reveal after $revealed_at ms)"

#!/usr/bin/env bash
# Practice sessions in the real trainer under a real X server with a JIS
# keyboard: from the title screen, Space and a mode key, keys typed with
# xdotool, the counters on the screen while the session runs, and its end.
#   1. "ABC" for 30 s: right and wrong keys, the end by time-out.
#   2. "ｱｲｳ" with the kana lock on: kana typed, the end by the [ESC] panel.
#   3. "ｱｲｳ" with the kana lock off: the ASCII keys of the kana, the ろ key
#      and Shift+0 among them, the end by ESC.
# The counters are read by comparing pictures: GOOD and MISS are drawn in
# the same font, so when both counts are equal their two places show the
# very same pixels.
source "$(dirname "$0")/lib.sh"
start_x

cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"

# ---------------------------------------------------------------- pictures
be32() { od -An -tu4 --endian=big -j "$2" -N4 "$1" | tr -d ' '; }

# The colours of a part of a window (x y w h inside it), one pixel a line
# ("B G R", the pad byte left out), from an xwd picture with 32 bits a pixel.
region_pixels() {
  local win=$1 x=$2 y=$3 w=$4 h=$5 f=$E2E_TMP/region.xwd
  xwd -silent -id "$win" >"$f"
  [ "$(be32 "$f" 44)" = 32 ] || fail "the X server does not keep 32 bits a pixel"
  od -An -v -tu1 -w4 -j $(( $(be32 "$f" 0) + $(be32 "$f" 76) * 12 )) "$f" |
    awk -v per=$(( $(be32 "$f" 48) / 4 )) -v x=$x -v y=$y -v w=$w -v h=$h '
      { i = NR - 1; r = int(i / per); c = i % per }
      r >= y && r < y + h && c >= x && c < x + w { print $1, $2, $3 }'
}
region_digest() { region_pixels "$@" | md5sum | cut -d' ' -f1; }
# Whether a part of a window shows any light pixel.
region_lit() { region_pixels "$@" | awk '$1 > 128 || $2 > 128 || $3 > 128 { found = 1 } END { exit !found }'; }

# Places on the practice screen (the window layout, 480 x 300).
TIME=(50 6 50 18)   # F1L2, the remaining time
GOOD=(260 6 44 18)  # F1L6
MISS=(360 6 44 18)  # F1L8
CORNER=(0 0 8 10)   # black on every screen but the curtain, a grid of X
good_is_miss() { [ "$(region_digest "$win" "${GOOD[@]}")" = "$(region_digest "$win" "${MISS[@]}")" ]; }

# ---------------------------------------------------------------- the program
# Totals of all sessions, for the data file check below.
typed_good=0 typed_miss=0 starts_abc30=0 starts_kana30=0

start_program() {
  ./vrnqx32 >>"$E2E_TMP/out.log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  win=$(wait_window VRNQX32) || fail "no window titled VRNQX32"
  sleep 0.5  # the first heartbeat tick opens the key gate
}

# Types keys (xdotool key names) and lets the window repaint.
keys() {
  xdotool windowfocus "$win" key --delay 30 "$@"
  sleep 0.3
}

# From the title screen to the practice screen of a mode (its digit), ready:
# GOOD and MISS both 0, the clock still.
open_mode() {
  keys space
  keys "$1"
  region_lit "$win" "${CORNER[@]}" && fail "$1: the practice screen is not showing"
  good_is_miss || fail "$1: GOOD and MISS differ at the start"
  clock_runs && fail "$1: the clock runs before the first key"
  return 0
}

clock_runs() {
  local a
  a=$(region_digest "$win" "${TIME[@]}")
  sleep 0.3
  [ "$a" != "$(region_digest "$win" "${TIME[@]}")" ]
}

# The session ends within so many seconds: the curtain shows (for a second,
# before the screens that follow it).
expect_curtain() {
  local deadline=$(( $(date +%s%N) + $2 * 1000000000 ))
  while (( $(date +%s%N) < deadline )); do
    region_lit "$win" "${CORNER[@]}" && return 0
    sleep 0.1
  done
  fail "$1: no curtain after the end"
}

end_program() {
  # DATA FILE CHECK (for the lead, once the data file is merged): instead of
  # killing the program, leave the curtain for the top-10 screen, Space to
  # the title, ESC and はい (as trainer_e2e.sh quits), wait for the exit, then
  # check vrnqx32.dat here: TotalKeys (uint32 LE at 3366) =
  # typed_good + typed_miss, TotalGood (3370) = typed_good, TotalMiss (3374)
  # = typed_miss, ModeStarts (uint16 LE at 3383 + 2 x (length x 7 + mode)):
  # ABC 30 s = starts_abc30, ｱｲｳ 30 s = starts_kana30, TotalStarts (uint32
  # LE at 3427) = starts_abc30 + starts_kana30.
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

# ---------------------------------------------------------------- 1. ABC, 30 s
start_program
open_mode 1
starts_abc30=$((starts_abc30 + 1))

# Wrong keys before the first right one count nothing and do not start the clock.
keys x y z
good_is_miss || fail "ABC: wrong keys before the first right key were counted"
clock_runs && fail "ABC: the clock runs before the first right key"
started=$(date +%s)

keys a b c
good_is_miss && fail "ABC: three right keys did not count"
clock_runs || fail "ABC: the clock does not run after the first right key"
keys q q q
good_is_miss || fail "ABC: GOOD 3 and MISS 3 do not read the same"
keys d e f g h i
good_is_miss && fail "ABC: six more right keys did not count"
keys 1 1 1 1 1 1
good_is_miss || fail "ABC: GOOD 9 and MISS 9 do not read the same"
typed_good=$((typed_good + 9)) typed_miss=$((typed_miss + 9))

# The time runs out 30 s after the first right key.
sleep $((started + 28 - $(date +%s)))
clock_runs || fail "ABC: the clock stopped before its time"
region_lit "$win" "${CORNER[@]}" && fail "ABC: the session ended early"
expect_curtain "ABC" 5
end_program

# ---------------------------------------------------------------- 2. ｱｲｳ, kana lock on
# ｱｲｳｴｵｶｷｸｹｺ...ﾝ by the keys of the JIS kana layout.
KANA_KEYS=(3 e 4 5 6 t g h colon b x d r p c q a z w s u i 1 comma k f v 2 asciicircum minus
           j n bracketright slash m 7 8 9 o l period semicolon backslash 0 shift+0 y)
start_program
open_mode 5
starts_kana30=$((starts_kana30 + 1))
keys Hiragana_Katakana
# The kana lock types the kana of the keys; ｻ-ｿ come as kana key symbols of
# the keymap's kana group; ﾇ and ﾌ are typed with Shift held, which only the
# kana lock makes right (without it they are "!" and a double quote).
keys "${KANA_KEYS[@]:0:10}" kana_SA kana_SHI kana_SU kana_SE kana_SO q a z w s u i shift+1 comma k f v shift+2
good_is_miss && fail "kana lock on: the kana keys did not count"
clock_runs || fail "kana lock on: the clock does not run"
keys $(printf 'a %.0s' $(seq 28))
good_is_miss || fail "kana lock on: GOOD 28 and MISS 28 do not read the same"
typed_good=$((typed_good + 28)) typed_miss=$((typed_miss + 28))
# A click on "[ESC]" ends the session like the key.
xdotool mousemove --window "$win" 446 14 click 1
sleep 0.3
expect_curtain "kana lock on" 2
end_program

# ---------------------------------------------------------------- 3. ｱｲｳ, kana lock off
# The whole kana alphabet by the ASCII keys: the ろ key ("\" unshifted) is
# ﾛ, counted once; Shift+0 is ｦ. A wrong key: "!", which has no kana.
start_program
open_mode 5
starts_kana30=$((starts_kana30 + 1))
keys "${KANA_KEYS[@]}"
keys $(printf 'shift+1 %.0s' $(seq 46))
good_is_miss || fail "kana lock off: GOOD 46 and MISS 46 do not read the same"
typed_good=$((typed_good + 46)) typed_miss=$((typed_miss + 46))
clock_runs || fail "kana lock off: the clock does not run"
keys Escape
expect_curtain "kana lock off" 2
end_program

echo "PASS"

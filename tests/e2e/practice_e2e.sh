#!/usr/bin/env bash
# Practice sessions in the real trainer under a real X server with a JIS
# keyboard: from the title screen, Space and a mode key, keys typed with
# xdotool, the counters on the screen while the session runs, its end, and
# after quitting the key totals and starts in the data file.
#   1. "ABC" for 30 s: right and wrong keys, the end by time-out.
#   2. "ｱｲｳ" with the kana lock on: kana typed, the end by the [ESC] panel.
#   3. "ｱｲｳ" with the kana lock off: the ASCII keys of the kana, the ろ key
#      and Shift+0 among them, then again with Shift+ろ for ﾛ, the end by ESC.
#   4. "QUZ" with a dictionary of one word, "a_b_c", each "_" typed with
#      Shift+ろ: one key each.
# The counters are read by comparing pictures: GOOD and MISS are drawn in
# the same font, so when both counts are equal their two places show the
# very same pixels.
source "$(dirname "$0")/lib.sh"
start_x

cp "$E2E_BIN/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"

# The dictionary: the word "a_b_c" as the English sub-dictionaries 0-3, so
# the "QUZ" text is "a_b_c ".
perl -e '
  my $single = "DIC\0" . ("\0" x 1020);
  substr($single, 4 * 5, 4) = pack("V", 1024);
  $single .= pack("CCv", 0xFF, 5, 1) . "a_b_c";
  $single .= "\0" x ((16 - length($single) % 16) % 16);
  my $head = "VRNDIC000\x1a" . ("\0" x 246);
  substr($head, 16 + 4 * $_, 4) = pack("V", 272) for 0 .. 3;
  substr($head, 256, 16) = "C:Ver\0" . ("\0" x 10);
  my $file = $head . $single;
  my $x = 0;
  $x ^= ord($_) for split //, $file;
  print $file, chr($x);' >vrnqx32.bin

# ---------------------------------------------------------------- pictures

# Places on the practice screen (the window layout, 480 x 300).
TIME=(50 6 50 18)   # F1L2, the remaining time
GOOD=(260 6 44 18)  # F1L6
MISS=(360 6 44 18)  # F1L8
CORNER=(0 0 8 10)   # black on every screen but the curtain, a grid of X
good_is_miss() { [ "$(region_digest "$win" "${GOOD[@]}")" = "$(region_digest "$win" "${MISS[@]}")" ]; }
good_differs_from_miss() { ! good_is_miss; }

# ---------------------------------------------------------------- the program
# Totals of all sessions, for the data file check below.
typed_good=0 typed_miss=0 starts_abc30=0 starts_quz30=0 starts_kana30=0

start_program() {
  ./vrnqx32 >>"$E2E_TMP/out.log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
  wait_ready "$win"
}

# From the title screen to the practice screen of a mode (its digit), ready:
# GOOD and MISS both 0, the clock still.
open_mode() {
  keys space
  eventually 20 "$1: Space on the title opens no mode select" mode_select_shown "$win"
  keys "$1"
  eventually 20 "$1: no practice screen" practice_shown "$win"
  region_lit "$win" "${CORNER[@]}" && fail "$1: the practice screen is not showing"
  eventually 10 "$1: GOOD and MISS differ at the start" good_is_miss
  clock_runs 500 && fail "$1: the clock runs before the first key"
  return 0
}

# Whether TIME changes within $1 ms (5000 unless given): the clock runs.
# Where it must stand still a short look will do; a busy machine can only
# make it seem to stand.
clock_runs() {
  local a deadline=$(($(date +%s%N) + ${1:-5000} * 1000000))
  a=$(region_digest "$win" "${TIME[@]}")
  while (($(date +%s%N) < deadline)); do
    sleep 0.1
    [ "$a" != "$(region_digest "$win" "${TIME[@]}")" ] && return 0
  done
  return 1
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

# After the curtain the top-10 screen, Space to the title, ESC and はい: the
# records of every session so far are in vrnqx32.dat.
end_program() {
  eventually 20 "the curtain stays" curtain_gone "$win"
  keys space
  quit_by_escape "$win" "$pid"
  local f=$E2E_TMP/vrnqx32.dat
  [ "$(u32 "$f" 3366)" = $((typed_good + typed_miss)) ] || fail "all keys: $(u32 "$f" 3366), typed $((typed_good + typed_miss))"
  [ "$(u32 "$f" 3370)" = "$typed_good" ] || fail "right keys: $(u32 "$f" 3370), typed $typed_good"
  [ "$(u32 "$f" 3374)" = "$typed_miss" ] || fail "wrong keys: $(u32 "$f" 3374), typed $typed_miss"
  [ "$(u16 "$f" 3435)" = "$typed_good" ] || fail "today's GOOD: $(u16 "$f" 3435), typed $typed_good"
  [ "$(u16 "$f" $((3383 + 2 * 0)))" = "$starts_abc30" ] || fail "ABC 30 s starts: $(u16 "$f" 3383)"
  [ "$(u16 "$f" $((3383 + 2 * 1)))" = "$starts_quz30" ] || fail "QUZ 30 s starts: $(u16 "$f" 3385)"
  [ "$(u16 "$f" $((3383 + 2 * 4)))" = "$starts_kana30" ] || fail "ｱｲｳ 30 s starts: $(u16 "$f" 3391)"
  [ "$(u32 "$f" 3427)" = $((starts_abc30 + starts_quz30 + starts_kana30)) ] || fail "all starts: $(u32 "$f" 3427)"
}

# ---------------------------------------------------------------- 1. ABC, 30 s
start_program
open_mode 1
starts_abc30=$((starts_abc30 + 1))

# Wrong keys before the first right one count nothing and do not start the clock.
keys x y z
eventually 10 "ABC: wrong keys before the first right key were counted" good_is_miss
clock_runs 500 && fail "ABC: the clock runs before the first right key"
started=$(date +%s)

keys a b c
eventually 10 "ABC: three right keys did not count" good_differs_from_miss
clock_runs || fail "ABC: the clock does not run after the first right key"
keys q q q
eventually 10 "ABC: GOOD 3 and MISS 3 do not read the same" good_is_miss
keys d e f g h i
eventually 10 "ABC: six more right keys did not count" good_differs_from_miss
keys 1 1 1 1 1 1
eventually 10 "ABC: GOOD 9 and MISS 9 do not read the same" good_is_miss
typed_good=$((typed_good + 9)) typed_miss=$((typed_miss + 9))

# The time runs out 30 s after the first right key, which the program took
# after $started: until 28 s the clock runs and no curtain shows, and the
# curtain, when it comes, comes no earlier than 29 s (a busy machine may
# have taken the test past 28 s already).
while (($(date +%s) < started + 28)); do
  clock_runs || fail "ABC: the clock stopped before its time"
  region_lit "$win" "${CORNER[@]}" && fail "ABC: the session ended early"
done
expect_curtain "ABC" 15
ended=$(date +%s)
((ended >= started + 29)) || fail "ABC: the session ended $((ended - started)) s after the first right key, not 30 s"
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
eventually 10 "kana lock on: the kana keys did not count" good_differs_from_miss
clock_runs || fail "kana lock on: the clock does not run"
keys $(printf 'a %.0s' $(seq 28))
eventually 10 "kana lock on: GOOD 28 and MISS 28 do not read the same" good_is_miss
typed_good=$((typed_good + 28)) typed_miss=$((typed_miss + 28))
# A click on "[ESC]" ends the session like the key.
xdotool mousemove --window "$win" 446 14 click 1
expect_curtain "kana lock on" 10
end_program

# ---------------------------------------------------------------- 3. ｱｲｳ, kana lock off
# The whole kana alphabet by the ASCII keys: the ろ key ("\" unshifted) is
# ﾛ, counted once; Shift+0 is ｦ. Then once more with Shift+ろ ("_") for ﾛ,
# counted once too. A wrong key: "!", which has no kana.
start_program
open_mode 5
starts_kana30=$((starts_kana30 + 1))
keys "${KANA_KEYS[@]}"
keys "${KANA_KEYS[@]/#backslash/underscore}"
keys $(printf 'shift+1 %.0s' $(seq 92))
eventually 10 "kana lock off: GOOD 92 and MISS 92 do not read the same" good_is_miss
typed_good=$((typed_good + 92)) typed_miss=$((typed_miss + 92))
clock_runs || fail "kana lock off: the clock does not run"
keys Escape
expect_curtain "kana lock off" 10
end_program

# ---------------------------------------------------------------- 4. QUZ, "a_b_c"
start_program
open_mode 2
starts_quz30=$((starts_quz30 + 1))
keys a underscore b underscore c
eventually 10 "a_b_c: the five keys did not count" good_differs_from_miss
keys $(printf 'shift+1 %.0s' $(seq 5))
eventually 10 "a_b_c: GOOD 5 and MISS 5 do not read the same" good_is_miss
typed_good=$((typed_good + 5)) typed_miss=$((typed_miss + 5))
keys Escape
expect_curtain "a_b_c" 10
end_program

echo "PASS"

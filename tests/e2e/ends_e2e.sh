#!/usr/bin/env bash
# Ends that come from outside: SIGTERM while the converter shows its
# start-up box ends it there, without its window; the X server going away
# under the trainer during a session leaves the session's records saved.
# The X server is ended last: nothing runs on it after that.
source "$(dirname "$0")/lib.sh"
start_x
xvfb_pid=${E2E_PIDS[0]}

# ---------------------------------------------------------------- SIGTERM at the converter's start-up box
# Without vdiccnv.cnv beside it the converter says so in a box before its
# window opens.
dir=$E2E_TMP/converter
mkdir -p "$dir"
cp "$E2E_BIN/vdiccnv" "$dir/vdiccnv"
(cd "$dir" && exec ./vdiccnv >>"$dir/out.log" 2>&1) &
pid=$!
E2E_PIDS+=($pid)
box=
shows_box() { box=$(visible_windows "$pid" | head -n 1); [ -n "$box" ]; }
eventually 20 "the converter shows no start-up box" shows_box
[ "$(window_name "$box")" != Form1 ] || fail "the converter opened its window before the box"
kill -TERM "$pid"
converter_window() { visible_windows "$pid" --name '^Form1$'; }
deadline=$(($(date +%s%N) + 20000000000))
while kill -0 "$pid" 2>/dev/null && [ -z "$(converter_window)" ] && (($(date +%s%N) < deadline)); do sleep 0.025; done
[ -z "$(converter_window)" ] || fail "after SIGTERM at its box the converter opened its window"
kill -0 "$pid" 2>/dev/null && fail "the converter runs on after SIGTERM at its start-up box"
wait "$pid" || fail "the converter ended with $? after SIGTERM at its start-up box"

# ---------------------------------------------------------------- the X server goes away
# A session of three right keys and three wrong ones, then the X server
# ends.
home=$(new_home lost)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window"
wait_ready "$win"
keys space
eventually 20 "Space on the title opens no mode select" mode_select_shown "$win"
keys 1
eventually 20 "1 opens no practice screen" practice_shown "$win"
count_keys q a b c
kill -TERM "$xvfb_pid"
deadline=$(($(date +%s%N) + 20000000000))
while kill -0 "$pid" 2>/dev/null && (($(date +%s%N) < deadline)); do sleep 0.025; done
kill -0 "$pid" 2>/dev/null && fail "the trainer runs on without its X server"
f=$home/vrnqx32.dat
[ "$(stat -c %s "$f")" = 4095 ] || fail "the data file is $(stat -c %s "$f") bytes after the X server ended, not 4095"
[ "$(u32 "$f" 3366) $(u32 "$f" 3370) $(u32 "$f" 3374)" = "6 3 3" ] ||
  fail "the key totals after the X server ended: $(u32 "$f" 3366) $(u32 "$f" 3370) $(u32 "$f" 3374), not 6 3 3"
[ "$(u16 "$f" $((3383 + 2 * 0)))" = 1 ] || fail "the session's start was not saved"
echo "PASS"

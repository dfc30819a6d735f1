#!/usr/bin/env bash
# Ends that come from outside: SIGTERM while the converter shows its
# start-up box ends it there, without its window.
source "$(dirname "$0")/lib.sh"
start_x

# The visible windows of process $1.
windows_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }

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
for _ in $(seq 400); do box=$(windows_of "$pid" | head -n 1); [ -n "$box" ] && break; sleep 0.025; done
[ -n "$box" ] || fail "the converter shows no start-up box"
[ "$(xdotool getwindowname "$box")" != Form1 ] || fail "the converter opened its window before the box"
kill -TERM "$pid"
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; [ -n "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)" ] && break; sleep 0.025; done
[ -z "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null)" ] || fail "after SIGTERM at its box the converter opened its window"
kill -0 "$pid" 2>/dev/null && fail "the converter runs on after SIGTERM at its start-up box"
wait "$pid" || fail "the converter ended with $? after SIGTERM at its start-up box"

echo "PASS"

#!/usr/bin/env bash
# The dictionary tools at the edges of what they are given, under a real X
# server:
#   1. the concatenator started while another program holds its settings
#      file locked (past the read's wait) opens with empty rows and, closed
#      after the lock is gone, leaves the user's eight rows in the file.
source "$(dirname "$0")/lib.sh"
start_x

# Starts a copy of tool $1 in folder $2 (made); its pid goes to $pid, its
# window to $win.
start_tool() {
  mkdir -p "$2"
  cp "$E2E_BIN/$1" "$2/$1"
  (cd "$2" && exec "./$1" >>"$2/out.log" 2>&1) &
  pid=$!
  E2E_PIDS+=($pid)
  win=$(wait_window "$pid" Form1) || fail "$1 shows no window"
}
# Closes the window as a desktop's logout does; the program ends through its
# close event.
end_tool() {
  kill "$pid"
  wait_exit "$pid"
}

# ---------------------------------------------------------------- 1. a locked settings file
cat_dir=$E2E_TMP/concatenator
mkdir -p "$cat_dir"
for k in 1 2 3 4 5 6 7 8; do printf 'DICNAME%d=row%d.bin\r\n' "$k" "$k"; done >"$E2E_TMP/rows"
{ printf '[VRNDICCAT]\r\n'; cat "$E2E_TMP/rows"; } >"$cat_dir/vrndiccat.ini"
cp "$cat_dir/vrndiccat.ini" "$E2E_TMP/settings.before"
# Held as `flock -x vrndiccat.ini sleep 3` holds it.
perl -e 'use Fcntl ":flock"; open my $f, "<", $ARGV[0] or die; flock $f, LOCK_EX or die; print "held\n"; $| = 1; sleep 3' \
  "$cat_dir/vrndiccat.ini" >"$E2E_TMP/holder.out" &
holder=$!
E2E_PIDS+=($holder)
for _ in $(seq 200); do grep -q held "$E2E_TMP/holder.out" && break; sleep 0.025; done
grep -q held "$E2E_TMP/holder.out" || fail "the settings file could not be locked"
start_tool vrndiccat "$cat_dir"
kill -0 "$holder" 2>/dev/null || fail "the lock was gone before the window opened"
wait "$holder" || fail "the holder of the lock failed"
end_tool
same=$(cmp -s "$cat_dir/vrndiccat.ini" "$E2E_TMP/settings.before" && echo yes || echo no)
[ "$same" = yes ] || fail "the settings file read $(tr '\r\n' ' |' <"$cat_dir/vrndiccat.ini") after a start it could not be read at"
echo "PASS"

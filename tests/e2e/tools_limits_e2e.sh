#!/usr/bin/env bash
# The dictionary tools at the edges of what they are given, under a real X
# server:
#   1. the concatenator started while another program holds its settings
#      file locked opens with empty rows and, closed after the lock is gone,
#      leaves the user's eight rows in the file;
#   2. rows of 247 and 10 MiB, a combined dictionary that the trainer and
#      the tester would not read: a box says so instead of the save dialog.
source "$(dirname "$0")/lib.sh"
start_x

# ---------------------------------------------------------------- 1. a locked settings file
cat_dir=$E2E_TMP/concatenator
mkdir -p "$cat_dir"
for k in 1 2 3 4 5 6 7 8; do printf 'DICNAME%d=row%d.bin\r\n' "$k" "$k"; done >"$E2E_TMP/rows"
{ printf '[VRNDICCAT]\r\n'; cat "$E2E_TMP/rows"; } >"$cat_dir/vrndiccat.ini"
cp "$cat_dir/vrndiccat.ini" "$E2E_TMP/settings.before"
# Held as `flock -x vrndiccat.ini` holds it, until the window has opened
# (the settings are read before it) and the test lets go.
perl -e 'use Fcntl ":flock"; open my $f, "<", $ARGV[0] or die; flock $f, LOCK_EX or die; print "held\n"; $| = 1;
  for (1 .. 1200) { last if -e $ARGV[1]; select undef, undef, undef, 0.05 }' \
  "$cat_dir/vrndiccat.ini" "$E2E_TMP/release" >"$E2E_TMP/holder.out" &
holder=$!
E2E_PIDS+=($holder)
held() { grep -q held "$E2E_TMP/holder.out"; }
eventually 20 "the settings file could not be locked" held
start_tool vrndiccat "$cat_dir"
kill -0 "$holder" 2>/dev/null || fail "the lock was gone before the window opened"
: >"$E2E_TMP/release"
wait "$holder" || fail "the holder of the lock failed"
end_tool
same=$(cmp -s "$cat_dir/vrndiccat.ini" "$E2E_TMP/settings.before" && echo yes || echo no)
[ "$same" = yes ] || fail "the settings file read $(tr '\r\n' ' |' <"$cat_dir/vrndiccat.ini") after a start it could not be read at"
# ---------------------------------------------------------------- 2. beyond the readers' limit
# Sparse files: no disk is taken for their zeros.
big_dir=$E2E_TMP/big
mkdir -p "$big_dir"
dd if=/dev/null of="$big_dir/eng.bin" bs=1M seek=247 status=none
dd if=/dev/null of="$big_dir/kana.bin" bs=1M seek=10 status=none
printf '[VRNDICCAT]\r\nDICNAME1=eng.bin\r\nDICNAME5=kana.bin\r\n' >"$big_dir/vrndiccat.ini"
start_tool vrndiccat "$big_dir"
xdotool mousemove --window "$win" 68 296 click 1  # 連結保存
box=$(wait_other) || fail "nothing shows after 連結保存 on rows of 247 and 10 MiB"
title=$(window_name "$box")
[ "$title" = vrndiccat ] || fail "a window titled '$title' opens, not the error box"
if [ -n "${E2E_SHOTS:-}" ]; then
  settled_digest "$box" >/dev/null || fail "the error box keeps changing"
  save_picture "$box" "$E2E_SHOTS/too_large_box.xwd"
fi
close_box vrndiccat
[ -z "$(others)" ] || fail "another window follows the error box"
end_tool
echo "PASS"

#!/usr/bin/env bash
# The real trainer keeps its records in vrnqx32.dat beside itself: a start
# and a quit leave a whole file with a valid check word and today's dates; a
# second trainer on the same file runs without it and leaves it alone; the
# signals of a logout save as a quit does; a file removed while it runs is
# made again; a damaged file gives way to the defaults.
source "$(dirname "$0")/lib.sh"
start_x


# Whole, with the XOR of the first 720 words in the check word, and today in
# both dates when $2 is "new" (else the last-use date only).
check_data_file() {
  local f=$1 x=0 w
  [ -f "$f" ] || fail "no $f"
  [ "$(stat -c %s "$f")" = 4095 ] || fail "$f is $(stat -c %s "$f") bytes, not 4095"
  for w in $(od -An -v --endian=little -tu2 -N 1440 "$f"); do x=$((x ^ w)); done
  [ "$x" = "$(u16 "$f" 1440)" ] || fail "$f: check word $(u16 "$f" 1440), the words give $x"
  local today offsets=(3431)
  today="$(date +%Y) $((10#$(date +%m))) $((10#$(date +%d)))"
  [ "${2:-}" = new ] && offsets+=(3362)
  for o in "${offsets[@]}"; do
    [ "$(u16 "$f" "$o") $(u8 "$f" $((o + 2))) $(u8 "$f" $((o + 3)))" = "$today" ] ||
      fail "$f: the date at $o is not today ($today)"
  done
}

# Red pixels in the 17 x 16 box of the title's "cannot be saved" mark.
mark_red_pixels() { count_colour "$1" 458 30 17 16 FF0000; }

# ---- a start in an empty folder and a quit leave the defaults, whole
home=$(new_home first)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window"
wait_ready "$win"
[ "$(stat -c %s "$home/vrnqx32.dat")" = 0 ] || fail "the new file is not empty while the trainer runs"
quit_by_escape "$win" "$pid"
check_data_file "$home/vrnqx32.dat" new
[ "$(dd if="$home/vrnqx32.dat" bs=1 count=3 status=none)" = ebo ] || fail "no default table in the new file"

# ---- a second trainer on the same file: failed, and the first's file intact
printf 'E2E MARK  ' | dd of="$home/vrnqx32.dat" bs=1 seek=3458 conv=notrunc status=none  # the registered name
start_trainer "$home"
pid_a=$pid
win_a=$(wait_window "$pid_a" VRNQX32) || fail "no first trainer window"
wait_ready "$win_a"
start_trainer "$home"
pid_b=$pid
win_b=$(wait_window "$pid_b" VRNQX32) || fail "no second trainer window"
wait_ready "$win_b"
red_a=$(mark_red_pixels "$win_a")
red_b=$(mark_red_pixels "$win_b")
[ "$red_a" = 0 ] || fail "the first trainer shows the cannot-be-saved mark ($red_a red pixels)"
[ "$red_b" -gt 10 ] || fail "the second trainer does not show the cannot-be-saved mark ($red_b red pixels)"
kill -TERM "$pid_b"
wait_exit "$pid_b"
[ "$(stat -c %s "$home/vrnqx32.dat")" = 4095 ] || fail "the second trainer changed the size of the file"
quit_by_escape "$win_a" "$pid_a"
check_data_file "$home/vrnqx32.dat"
[ "$(dd if="$home/vrnqx32.dat" bs=1 skip=3458 count=10 status=none)" = "E2E MARK  " ] ||
  fail "the first trainer's records were not kept"

# ---- the signals of a logout or shutdown save as a quit does
for sig in TERM HUP; do
  home=$(new_home "sig$sig")
  start_trainer "$home"
  win=$(wait_window "$pid" VRNQX32) || fail "no trainer window for SIG$sig"
  wait_ready "$win"
  kill -"$sig" "$pid"
  wait_exit "$pid"
  check_data_file "$home/vrnqx32.dat" new
done

# ---- a file removed while the trainer runs is made again at exit
home=$(new_home removed)
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window for the removed file"
wait_ready "$win"
rm "$home/vrnqx32.dat"
kill -TERM "$pid"
wait_exit "$pid"
check_data_file "$home/vrnqx32.dat" new

# ---- a damaged file is replaced by the defaults at exit
home=$(new_home damaged)
# All "A": the words cancel out, and the check word reads 0x4141.
head -c 4095 /dev/zero | tr '\0' 'A' >"$home/vrnqx32.dat"
start_trainer "$home"
win=$(wait_window "$pid" VRNQX32) || fail "no trainer window on the damaged file"
wait_ready "$win"
quit_by_escape "$win" "$pid"
check_data_file "$home/vrnqx32.dat" new
[ "$(dd if="$home/vrnqx32.dat" bs=1 count=3 status=none)" = ebo ] || fail "the damaged tables were kept"
echo "PASS"

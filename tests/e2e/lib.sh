# Shared set-up of the end-to-end tests: a private Xvfb with a JIS keyboard
# (kana lock on the kana key), a scratch folder, and cleanup on exit. The
# programs started here always use that X server, whatever display platform
# the caller's environment names.
set -euo pipefail

E2E_BIN=${1:?usage: $0 BIN_DIR}
E2E_TMP=$(mktemp -d)
export XDG_RUNTIME_DIR=$E2E_TMP/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E_PIDS=()

e2e_cleanup() {
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# A failure inside $(...) or a pipeline ends the whole test, not only the
# subshell: a check must never read an empty answer as a count of 0.
E2E_MAIN=$BASHPID
trap 'exit 1' USR1
fail() {
  echo "FAIL: $*" >&2
  [ "$BASHPID" = "$E2E_MAIN" ] || kill -USR1 "$E2E_MAIN"
  exit 1
}

# A private X server on a display that Xvfb picks itself (-displayfd), so
# that tests running side by side never share one.
start_x() {
  local n=
  : >"$E2E_TMP/display"  # there before Xvfb opens it, for the loop below
  # Without auto-repeat (-r): a key that xdotool, slowed by a busy machine,
  # holds down longer than the repeat delay stays one key.
  Xvfb -displayfd 3 -noreset -r -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local deadline=$(($(date +%s%N) + 20000000000))
  while (($(date +%s%N) < deadline)); do
    n=$(head -n 1 "$E2E_TMP/display")
    [ -n "$n" ] && break
    kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || break
    sleep 0.025
  done
  [ -n "$n" ] || fail "Xvfb did not start: $(tail -n 3 "$E2E_TMP/xvfb.log")"
  export DISPLAY=":$n"
  export QT_QPA_PLATFORM=xcb
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb :$n does not answer"
  setxkbmap -layout jp,jp -variant ,kana -option japan:kana_lock || fail "no jp keyboard on :$n"
}

# The visible windows of process $1, one id a line (xdotool search options
# may follow, as --name); nothing when it has none. xdotool ends with 1 and
# says nothing when it finds no window: anything it says means that X could
# not be asked, which fails the test instead of reading as "no window".
visible_windows() {
  local pid=$1 out err=$E2E_TMP/xdotool.$BASHPID.err
  shift
  out=$(xdotool search --all --onlyvisible --pid "$pid" "$@" 2>"$err") ||
    [ ! -s "$err" ] || fail "xdotool cannot list the windows of $pid: $(head -c 300 "$err")"
  rm -f "$err"
  [ -z "$out" ] || echo "$out"
}

# Runs the command that follows until it succeeds, for up to $1 seconds of
# real time (generous: it only bounds a wait for a condition); fails the
# test with the message $2 when it never does.
eventually() {
  local seconds=$1 message=$2 deadline
  shift 2
  deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    (($(date +%s%N) < deadline)) || fail "$message"
    sleep 0.05
  done
}

# The first line that the command that follows prints, asked again until it
# prints one, for up to 20 s of real time; returns 1 when it never does.
first_line() {
  local out deadline=$(($(date +%s%N) + 20000000000))
  while :; do
    out=$("$@")
    [ -n "$out" ] && { echo "${out%%$'\n'*}"; return 0; }
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.025
  done
}

# The output of the command that follows once it has stopped changing (two
# readings 100 ms apart agree); returns 1 when it keeps changing for 10 s.
steady() {
  local last now deadline=$(($(date +%s%N) + 10000000000))
  last=$("$@")
  while :; do
    sleep 0.1
    now=$("$@")
    [ "$now" = "$last" ] && { echo "$now"; return 0; }
    (($(date +%s%N) < deadline)) || return 1
    last=$now
  done
}

# The visible windows of process $1 titled exactly $2, other than the id
# given third.
titled_windows() { visible_windows "$1" --name "^${2}\$" | grep -vx "${3:-none}" || true; }
# Waits until a visible window of process $1 with exactly the title $2
# exists (other than the window id given third); prints its id.
wait_window() { first_line titled_windows "$@"; }

# The title, the size (WxH) and the position (X,Y) of window $1 as the X
# server has them; a window that X cannot tell about fails the test.
window_name() { xdotool getwindowname "$1" || fail "no title of window $1"; }
window_geometry() { xdotool getwindowgeometry "$1" || fail "no geometry of window $1"; }
geometry_of() { window_geometry "$1" | sed -n 's/.*Geometry: //p'; }
position_of() { window_geometry "$1" | sed -n 's/.*Position: \(-\{0,1\}[0-9]*,-\{0,1\}[0-9]*\).*/\1/p'; }

# Gives window $1 the keyboard focus and makes sure it has it: keys sent
# after this reach that window and no other.
focus() {
  timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || fail "window $1 did not take the focus"
  expect_focus "$1"
}
# Fails unless window $1 holds the keyboard focus.
expect_focus() {
  local now
  now=$(xdotool getwindowfocus) || fail "no window holds the focus"
  [ "$now" = "$1" ] || fail "the focus is on window $now, not on $1"
}
# Keys (xdotool key names) to the window in $win, then a pause for it to
# repaint.
keys() {
  focus "$win"
  xdotool key --delay 30 "$@"
  sleep 0.3
}

# ---------------------------------------------------------------- the trainer
# A copy of the trainer in a folder of its own ($1 under the scratch folder,
# made): its settings, data file and dictionary go there. Prints the folder.
new_home() {
  local dir=$E2E_TMP/$1
  mkdir -p "$dir"
  cp "$E2E_BIN/vrnqx32" "$dir/vrnqx32"
  echo "$dir"
}

# Starts the trainer of folder $1 there; its pid goes to $pid.
start_trainer() {
  (cd "$1" && exec ./vrnqx32 >>"$1/out.log" 2>&1) &
  pid=$!
  E2E_PIDS+=($pid)
}

# Waits for process $1 to end with exit code 0.
wait_exit() {
  local pid=$1 deadline=$(($(date +%s%N) + 20000000000))
  while kill -0 "$pid" 2>/dev/null && (($(date +%s%N) < deadline)); do sleep 0.025; done
  kill -0 "$pid" 2>/dev/null && fail "process $pid did not exit"
  wait "$pid" || fail "process $pid exited with $?"
}

# Waits until the trainer's window $1 (at its design size) shows the title
# controls: the splash gives way to them after the first heartbeat tick,
# which opens the key gate. The white of the "REVERSE" label tells.
title_shown() { (($(count_colour "$1" 232 126 54 12 FFFFFF) > 300)); }
wait_ready() { eventually 60 "window $1 never showed the title controls" title_shown "$1"; }

# Screens of the trainer's window $1 (at its design size), each told by a
# text of a colour that no other screen shows there: the cyan note at the
# foot of the settings screen, the yellow "[1] Key to ABC mode." of the mode
# select, the cyan "TIME:" of the practice screen, the yellow question of
# the name-entry screen.
settings_shown() { (($(count_colour "$1" 60 232 360 12 00FFFF) > 1000)); }
mode_select_shown() { (($(count_colour "$1" 22 20 180 16 FFFF00) > 40)); }
practice_shown() { (($(count_colour "$1" 8 6 40 18 00FFFF) > 30)); }
name_entry_shown() { (($(count_colour "$1" 60 148 250 18 FFFF00) > 60)); }

# From the settings screen of the trainer's window $win, focused: Space on
# its "閉じる" back to the title, Space to the mode select, "1" to an ABC
# session, and there "abc", three right keys, and "111", three wrong ones.
title_again() { ! settings_shown "$1" && title_shown "$1"; }
settings_to_abc_keys() {
  xdotool key space
  eventually 20 "Space on 閉じる does not go back to the title" title_again "$win"
  xdotool key space
  eventually 20 "Space on the title opens no mode select" mode_select_shown "$win"
  xdotool key 1
  eventually 20 "1 opens no practice screen" practice_shown "$win"
  count_keys 1 a b c
}

# The curtain at the end of a session, a grid of X, lights the top left
# corner of window $1, which every other screen leaves black.
curtain_lit() { region_lit "$1" 0 0 8 10; }
curtain_gone() { ! curtain_lit "$1"; }

# Turns on the maximise option (bit 2 of the option byte at 3469) of the
# data file that a first start and quit of the trainer of folder $1 leave.
set_maximise_option() {
  local home=$1 options
  start_trainer "$home"
  win=$(wait_window "$pid" VRNQX32) || fail "no trainer window"
  wait_ready "$win"
  quit_by_escape "$win" "$pid"
  options=$(u8 "$home/vrnqx32.dat" 3469)
  printf "\\$(printf %o $((options | 4)))" | dd of="$home/vrnqx32.dat" bs=1 seek=3469 conv=notrunc status=none
  [ "$(u8 "$home/vrnqx32.dat" 3469)" = $((options | 4)) ] || fail "the maximise option was not set"
}

# ESC on the title screen of window $1, then はい (the default button) on the
# quit question; process $2 must end.
quit_by_escape() {
  local win=$1 pid=$2 box
  focus "$win"
  xdotool key Escape
  box=$(wait_window "$pid" VRNQX32 "$win") || fail "no quit question"
  focus "$box"
  xdotool key Return
  wait_exit "$pid"
}

# GOOD (F1L6) and MISS (F1L8) of the practice screen of window $win, drawn
# in the same font: when both counts are equal their places show the very
# same pixels.
GOOD=(260 6 44 18)
MISS=(360 6 44 18)
good_is_miss() { [ "$(region_digest "$win" "${GOOD[@]}")" = "$(region_digest "$win" "${MISS[@]}")" ]; }
good_differs_from_miss() { ! good_is_miss; }
# On the practice screen of window $win, focused, GOOD and MISS at 0: the
# right keys that follow $1, then as many of the wrong key $1. Returns once
# the program has counted them all: GOOD comes to differ from MISS, and
# then to read the same again.
count_keys() {
  local wrong=$1 k
  shift
  xdotool key --delay 30 "$@"
  eventually 20 "the right keys $* were not counted" good_differs_from_miss
  # shellcheck disable=SC2046
  xdotool key --delay 30 $(for k in "$@"; do echo "$wrong"; done)
  eventually 20 "as many wrong keys $wrong did not bring MISS to GOOD" good_is_miss
}

# ---------------------------------------------------------------- the tools
# Starts a copy of tool $1 in folder $2 (made), with the environment changes
# that follow (as env takes them); its pid goes to $pid, its window to $win.
start_tool() {
  local tool=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  cp "$E2E_BIN/$tool" "$dir/$tool"
  (cd "$dir" && exec env "$@" "./$tool" >>"$dir/out.log" 2>&1) &
  pid=$!
  E2E_PIDS+=($pid)
  win=$(wait_window "$pid" Form1) || fail "$tool shows no window"
}
# Closes the window as a desktop's logout does; the program ends through its
# close event.
end_tool() {
  kill "$pid"
  wait_exit "$pid"
}

# The visible windows of $pid other than $win and the ids that follow: its
# dialogs and boxes.
others() {
  local except=("$win" "$@")
  visible_windows "$pid" | grep -vxF "${except[@]/#/-e}" || true
}
# Waits for such a window; prints its id.
wait_other() { first_line others "$@"; }
# Whether window $1 of $pid shows (read whole first: a grep that stops at
# the first match must not cut the listing short and fail the pipe).
showing() {
  local all
  all=$(others)
  grep -qx "$1" <<<"$all"
}
# Waits until window $1 of $pid no longer shows; returns 1 when it still
# does after 20 s.
wait_closed() {
  local deadline=$(($(date +%s%N) + 20000000000))
  while showing "$1"; do
    (($(date +%s%N) < deadline)) || return 1
    sleep 0.025
  done
}

# A click at ($1, $2) of $win opens a file dialog; path $3 typed into it and
# Return confirm it.
through_file_dialog() {
  local dialog
  xdotool mousemove --window "$win" "$1" "$2" click 1
  dialog=$(wait_other) || fail "no file dialog after a click at ($1, $2)"
  focus "$dialog"
  xdotool type --delay 5 "$3"
  xdotool key Return
  wait_closed "$dialog" || fail "the file dialog for $3 stays open"
}

# Waits for the box that a save shows, checks its title ($1, or none when
# empty), and closes it with its OK button (Return).
close_box() {
  local box title names
  box=$(wait_other) || fail "no box shows"
  if [ -z "$1" ]; then
    names=$(xprop -id "$box" WM_NAME _NET_WM_NAME) || fail "no names of the box"
    ! grep -q '= "' <<<"$names" || fail "the box has a title: $names"
  else
    title=$(window_name "$box")
    [ "$title" = "$1" ] || fail "the box is titled '$title', not '$1'"
  fi
  focus "$box"
  xdotool key Return
  wait_closed "$box" || fail "the box stays open after Return"
}

# Little-endian fields of a file: u8/u16/u32 FILE OFFSET; a file too short
# to hold the field fails the test.
field() {
  local size
  size=$(stat -c %s "$2") || fail "$2 cannot be read"
  ((size >= $3 + $1)) || fail "$2 ends at $size, before the $1 bytes at $3"
  od -An -v --endian=little "-tu$1" -j "$3" -N "$1" "$2" | tr -d ' ' || fail "$2 cannot be read"
}
u8() { field 1 "$@"; }
u16() { field 2 "$@"; }
u32() { field 4 "$@"; }

# The bytes that a hex listing describes: pairs of hex digits, "@offset"
# (hex) for zero bytes up to that offset, "#" to the end of a line a comment.
from_hex() {
  perl -ne '
    s/#.*//;
    for (split) {
      if (/^@([0-9a-f]+)$/i) {
        die "\@$1 lies behind the bytes so far\n" if hex($1) < length $out;
        $out .= "\0" x (hex($1) - length $out);
      } elsif (/^[0-9a-f]{2}$/i) {
        $out .= chr hex $_;
      } else {
        die "not a hex byte: $_\n";
      }
    }
    END { print $out }' "$1" || fail "$1 is no hex listing"
}

# ---------------------------------------------------------------- pictures
# Every reading of pixels takes a new XWD picture of 32 bits a pixel and
# fails the test when there is none: a window that is gone, a short or
# strange picture, a box beyond its edges.
XWD_READ='
  binmode STDIN; local $/; my $d = <STDIN> // "";
  die "no picture\n" if length $d < 100;
  my ($hsize, $width, $height, $order, $bpp, $bpl, $ncolors) = (unpack("N25", $d))[0, 4, 5, 7, 11, 12, 19];
  die "not 32 bits a pixel\n" unless $bpp == 32;
  my $base = $hsize + 12 * $ncolors;
  die "the picture is cut short\n" if length $d < $base + $bpl * $height;'

# The pixels of window $1 in the box x y w h, one "R G B" line each.
window_pixels() {
  xwd -silent -id "$1" | perl -e "$XWD_READ"'
    my ($x0, $y0, $w, $h) = @ARGV;
    die "the box $x0 $y0 $w $h is not inside ${width}x$height\n"
      unless $w > 0 && $h > 0 && $x0 >= 0 && $y0 >= 0 && $x0 + $w <= $width && $y0 + $h <= $height;
    for my $y ($y0 .. $y0 + $h - 1) {
      for my $x ($x0 .. $x0 + $w - 1) {
        my $p = unpack($order ? "N" : "V", substr($d, $base + $y * $bpl + 4 * $x, 4));
        printf "%d %d %d\n", ($p >> 16) & 255, ($p >> 8) & 255, $p & 255;
      }
    }' "$2" "$3" "$4" "$5" || fail "no picture of the box $2 $3 $4 $5 of window $1"
}

# A picture of window $1 saved as file $2 (XWD), for helpers of their own.
save_picture() {
  xwd -silent -id "$1" >"$2" && perl -e "$XWD_READ" <"$2" || fail "no picture of window $1"
}

# A digest of what window $1 shows.
window_digest() {
  xwd -silent -id "$1" | perl -e "$XWD_READ"' print substr($d, $base, $bpl * $height)' | md5sum | cut -d' ' -f1 ||
    fail "no picture of window $1"
}

# The digest of window $1 once it has stopped changing; returns 1 when it
# keeps changing.
settled_digest() { steady window_digest "$1"; }

# How many pixels of window $1 in the box x y w h lie within 40 of the colour
# RRGGBB ($6) in every channel.
count_colour() {
  window_pixels "$1" "$2" "$3" "$4" "$5" | awk -v hex="$6" '
    function v(i) { return index("0123456789abcdef", tolower(substr(hex, i, 1))) - 1 }
    BEGIN { r = v(1) * 16 + v(2); g = v(3) * 16 + v(4); b = v(5) * 16 + v(6) }
    function near(a, c) { return a - c <= 40 && c - a <= 40 }
    near($1, r) && near($2, g) && near($3, b) { n++ }
    END { print n + 0 }'
}

# A digest of the box x y w h of window $1.
region_digest() { window_pixels "$@" | md5sum | cut -d' ' -f1; }
# Whether the box x y w h of window $1 shows any light pixel.
region_lit() { window_pixels "$@" | awk '$1 > 128 || $2 > 128 || $3 > 128 { found = 1 } END { exit !found }'; }

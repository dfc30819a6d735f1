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

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_PIDS+=($!)
    export DISPLAY=":$n"
    export QT_QPA_PLATFORM=xcb
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
    xdpyinfo >/dev/null 2>&1 || fail "Xvfb :$n did not start"
    setxkbmap -layout jp,jp -variant ,kana -option japan:kana_lock
    return 0
  done
  fail "no free X display"
}

# Waits until a visible window with exactly this title exists (other than
# the window id given second); prints its id.
wait_window() {
  local title=$1 except=${2:-none} id
  for _ in $(seq 400); do
    id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | grep -v "^${except}\$" | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.025
  done
  return 1
}

# A digest of what a window shows.
window_digest() { xwd -silent -id "$1" | tail -c +200 | md5sum | cut -d' ' -f1; }

# The digest of a window once it has stopped changing (two pictures 100 ms
# apart agree); fails when it keeps changing for 3 s.
settled_digest() {
  local last now
  last=$(window_digest "$1")
  for _ in $(seq 30); do
    sleep 0.1
    now=$(window_digest "$1")
    [ "$now" = "$last" ] && { echo "$now"; return 0; }
    last=$now
  done
  return 1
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
  local pid=$1
  for _ in $(seq 400); do kill -0 "$pid" 2>/dev/null || break; sleep 0.025; done
  kill -0 "$pid" 2>/dev/null && fail "the trainer $pid did not exit"
  wait "$pid" || fail "the trainer $pid exited with $?"
}

# ESC on the title screen of window $1, then はい (the default button) on the
# quit question; process $2 must end.
quit_by_escape() {
  local win=$1 pid=$2 box
  xdotool windowfocus "$win" key Escape
  box=$(wait_window VRNQX32 "$win") || fail "no quit question"
  xdotool windowfocus "$box" key Return
  wait_exit "$pid"
}

# Little-endian fields of a file: u8/u16/u32 FILE OFFSET.
u8() { od -An -v -tu1 -j "$2" -N 1 "$1" | tr -d ' '; }
u16() { od -An -v --endian=little -tu2 -j "$2" -N 2 "$1" | tr -d ' '; }
u32() { od -An -v --endian=little -tu4 -j "$2" -N 4 "$1" | tr -d ' '; }

# ---------------------------------------------------------------- pictures
# The pixels of window $1 in the box x y w h, one "R G B" line each, from
# an XWD picture of 32 bits a pixel.
window_pixels() {
  xwd -silent -id "$1" | perl -e '
    my ($x0, $y0, $w, $h) = @ARGV;
    binmode STDIN; local $/; my $d = <STDIN>;
    my @f = unpack("N25", $d);
    my ($hsize, $order, $bpp, $bpl, $ncolors) = @f[0, 7, 11, 12, 19];
    die "not 32 bits a pixel\n" unless $bpp == 32;
    my $base = $hsize + 12 * $ncolors;
    for my $y ($y0 .. $y0 + $h - 1) {
      for my $x ($x0 .. $x0 + $w - 1) {
        my $p = unpack($order ? "N" : "V", substr($d, $base + $y * $bpl + 4 * $x, 4));
        printf "%d %d %d\n", ($p >> 16) & 255, ($p >> 8) & 255, $p & 255;
      }
    }' "$2" "$3" "$4" "$5"
}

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

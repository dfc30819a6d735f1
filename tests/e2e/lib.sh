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

#!/usr/bin/env bash
# The three dictionary tools start with their windows under a real X
# server, and a second concatenator ends at once while the first runs.
source "$(dirname "$0")/lib.sh"
start_x
cd "$E2E_TMP"
# The converter's conversion table (without it, an error box comes first).
printf '\x82\xa0:\xb1\r\n' >vdiccnv.cnv
for tool in vdiccnv vrndiccat vrndictest; do
  cp "$E2E_BIN/$tool" "$E2E_TMP/$tool"
  "./$tool" >"$E2E_TMP/$tool.log" 2>&1 &
  pid=$!
  E2E_PIDS+=($pid)
  win=$(wait_window Form1) || fail "$tool shows no window"
  if [ "$tool" = vdiccnv ]; then
    # A save ends with the box "完了", whose title bar stays empty on X too.
    others() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" || true; }
    xdotool mousemove --window "$win" 83 84 click 1
    for _ in $(seq 200); do [ -n "$(others)" ] && break; sleep 0.025; done
    xdotool type --delay 5 "$E2E_TMP/out.bin"
    xdotool key Return
    for _ in $(seq 200); do [ -s out.bin ] && break; sleep 0.025; done
    [ -s out.bin ] || fail "vdiccnv saved nothing"
    box=
    for _ in $(seq 200); do box=$(others | head -n 1); [ -n "$box" ] && break; sleep 0.025; done
    [ -n "$box" ] || fail "vdiccnv showed no box after the save"
    ! xprop -id "$box" WM_NAME _NET_WM_NAME | grep -q '= "' || fail "the done box has a title: $(xprop -id "$box" _NET_WM_NAME)"
  fi
  if [ "$tool" = vrndiccat ]; then
    timeout 10 ./vrndiccat || fail "a second vrndiccat did not end with 0"
    [ "$(xdotool search --onlyvisible --name '^Form1$' | wc -l)" = 1 ] || fail "a second vrndiccat opened a window"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 200); do xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 || break; sleep 0.025; done
done
echo "PASS"

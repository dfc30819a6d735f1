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
  wait_window Form1 >/dev/null || fail "$tool shows no window"
  if [ "$tool" = vrndiccat ]; then
    timeout 10 ./vrndiccat || fail "a second vrndiccat did not end with 0"
    [ "$(xdotool search --onlyvisible --name '^Form1$' | wc -l)" = 1 ] || fail "a second vrndiccat opened a window"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  for _ in $(seq 200); do xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 || break; sleep 0.025; done
done
echo "PASS"

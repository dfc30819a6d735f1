#!/usr/bin/env bash
# Start of the trainer to its first frame, whole process, under Xvfb:
# the time from exec to the window being mapped, over several runs.
# usage: bench/startup.sh BIN_DIR [RUNS]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [RUNS]}
runs=${2:-20}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$bin"
start_x
cp "$bin/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
times=()
for i in $(seq "$runs"); do
  t0=$(date +%s%N)
  ./vrnqx32 >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name '^VRNQX32$' >/dev/null 2>&1; do :; done
  t1=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  times+=($(( (t1 - t0) / 1000000 )))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "start to first frame, $runs runs (ms): min $(echo "$sorted" | head -1)" \
     "median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p") max $(echo "$sorted" | tail -1)"

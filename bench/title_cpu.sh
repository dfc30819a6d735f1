#!/usr/bin/env bash
# The trainer's CPU use while it sits on the animated title screen, whole
# process, under Xvfb: user plus system time over 10 s after the reveal, as
# a share of one core, over several runs.
# usage: bench/title_cpu.sh BIN_DIR [RUNS] [SECONDS]
set -euo pipefail
bin=${1:?usage: $0 BIN_DIR [RUNS] [SECONDS]}
runs=${2:-3}
seconds=${3:-10}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$bin"
start_x
cp "$bin/vrnqx32" "$E2E_TMP/vrnqx32"
cd "$E2E_TMP"
# The idle alternation would leave the title after 10 s: keep the title.
printf '[VRNQX32]\r\nTITSCOREOFF=1\r\n' >vrnqx32.cfg
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
shares=()
for i in $(seq "$runs"); do
  ./vrnqx32 >/dev/null 2>&1 &
  pid=$!
  wait_window "$pid" VRNQX32 >/dev/null || { echo "no window" >&2; exit 1; }
  sleep 3  # past the reveal at about 2 s
  t0=$(cpu_ticks "$pid")
  sleep "$seconds"
  t1=$(cpu_ticks "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  shares+=("$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }')")
done
echo "CPU on the animated title over ${seconds} s, $runs runs (% of one core): ${shares[*]}"

#!/usr/bin/env bash
# Start of the trainer to the map of its window, whole process, under Xvfb,
# beside a bare Qt 6 window of the same size in the same runs, and beside
# that window with one label of Japanese text (the first use of the fonts,
# which any window that shows text pays). A small X
# client starts each program and waits for the X server's MapNotify of its
# window, so nothing polls while the program starts.
# usage: bench/startup.sh BIN_DIR [RUNS] [DICTIONARY]
#   DICTIONARY: a vrnqx32.bin to lie beside the trainer (else none: the
#   fallback dictionary)
#   OTHER_BIN=DIR: also the trainer of another build, in the same runs
set -euo pipefail
bin=$(cd "${1:?usage: $0 BIN_DIR [RUNS] [DICTIONARY]}" && pwd)
runs=${2:-20}
dictionary=${3:-}
for helper in bench_map_wait bench_bare_window; do
  [ -x "$bin/$helper" ] || { echo "$bin/$helper is missing: build with VRN_BUILD_BENCH=ON" >&2; exit 2; }
done
[ -z "$dictionary" ] || dictionary=$(realpath "$dictionary")
source "$(dirname "$0")/../tests/e2e/lib.sh" "$bin"
start_x
cp "$bin/vrnqx32" "$E2E_TMP/vrnqx32"
[ -z "$dictionary" ] || cp "$dictionary" "$E2E_TMP/vrnqx32.bin"
other=${OTHER_BIN:+$E2E_TMP/other}
if [ -n "$other" ]; then
  mkdir "$other"
  cp "$OTHER_BIN/vrnqx32" "$other/vrnqx32"
  [ -z "$dictionary" ] || cp "$dictionary" "$other/vrnqx32.bin"
fi
cd "$E2E_TMP"

wait_map() { "$bin/bench_map_wait" "$@" || fail "$1 showed no window"; }
wait_map ./vrnqx32 >/dev/null  # warm caches
wait_map "$bin/bench_bare_window" label >/dev/null
[ -z "$other" ] || (cd "$other" && wait_map ./vrnqx32 >/dev/null)
trainer=() bare=() label=() others=()
for _ in $(seq "$runs"); do
  trainer+=("$(wait_map ./vrnqx32)")
  [ -z "$other" ] || others+=("$(cd "$other" && wait_map ./vrnqx32)")
  bare+=("$(wait_map "$bin/bench_bare_window")")
  label+=("$(wait_map "$bin/bench_bare_window" label)")
done

median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
range() { printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd- -; }
ratio() { awk -v t="$1" -v b="$2" 'BEGIN {printf "%.2f", t / b}'; }
t=$(median "${trainer[@]}") b=$(median "${bare[@]}") l=$(median "${label[@]}")
echo "start to window map, median of $runs runs (ms): trainer $t ($(range "${trainer[@]}")), bare Qt window $b ($(range "${bare[@]}")), bare window with one Japanese label $l ($(range "${label[@]}"))"
echo "ratio to the bare window $(ratio "$t" "$b"), to the window with a label $(ratio "$t" "$l")"
if [ -n "$other" ]; then
  o=$(median "${others[@]}")
  echo "the trainer of $OTHER_BIN: $o ($(range "${others[@]}")); this one to it $(ratio "$t" "$o"), it to the window with a label $(ratio "$o" "$l")"
fi

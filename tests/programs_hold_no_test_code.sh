#!/usr/bin/env bash
# The shipped programs hold no test code. Test code is what the test
# libraries define, found by rule rather than by a list of names:
#  - every strong symbol they define (functions and data): a strong
#    definition has one home, so a program that defines one holds the test
#    library's code;
#  - every weak symbol they define (inline functions, templates) whose name
#    lies in a namespace of their own, one that they define strong symbols
#    in and the program defines none in (vtest::, qtprobe::).
# Other weak symbols do not count: a header that the programs use as well
# (std::vector<std::string>, NoDisplayBackend) gives the same weak
# definitions on both sides.
# Usage: programs_hold_no_test_code.sh NM CXXFILT TEST_LIBRARY... -- PROGRAM...
set -euo pipefail
export LC_ALL=C  # one order for sort and comm
nm_tool=$1
cxxfilt=$2
shift 2
libraries=()
while [[ $# -gt 0 && $1 != -- ]]; do
  libraries+=("$1")
  shift
done
[[ $# -gt 0 ]] && shift
programs=("$@")
if [[ ${#libraries[@]} -eq 0 || ${#programs[@]} -eq 0 ]]; then
  echo "usage: $0 NM CXXFILT TEST_LIBRARY... -- PROGRAM..." >&2
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# "name type" of every symbol a file defines, mangled; only global ones
# with -g. nm stops the test when it cannot read the file.
defined() {
  "$nm_tool" -P --defined-only "$@" | awk 'NF >= 2 && $2 ~ /^[A-Za-z]$/ { print $1, $2 }'
}
strong() { awk '$2 ~ /^[TDBRGS]$/ { print $1 }'; }
weak() { awk '$2 ~ /^[WVu]$/ { print $1 }'; }
# The first namespace (or class) of each demangled name, one per line.
namespaces() {
  "$cxxfilt" | sed -E 's/^(typeinfo name|typeinfo|vtable|VTT|construction vtable|guard variable) for //' |
    sed -nE 's/^([A-Za-z_][A-Za-z0-9_]*)::.*/\1/p' | grep -vx std | sort -u || true
}

: >"$scratch/lib_strong"
: >"$scratch/lib_weak"
for library in "${libraries[@]}"; do
  defined -g "$library" >"$scratch/lib"
  # A library that yields nothing would make the check pass unseen.
  if ! strong <"$scratch/lib" | grep -q .; then
    echo "$library: no symbols to look for"
    exit 1
  fi
  strong <"$scratch/lib" >>"$scratch/lib_strong"
  weak <"$scratch/lib" >>"$scratch/lib_weak"
done
sort -u -o "$scratch/lib_strong" "$scratch/lib_strong"
sort -u -o "$scratch/lib_weak" "$scratch/lib_weak"
namespaces <"$scratch/lib_strong" >"$scratch/lib_namespaces"
paste "$scratch/lib_weak" <("$cxxfilt" <"$scratch/lib_weak") >"$scratch/lib_weak_named"

status=0
for program in "${programs[@]}"; do
  defined "$program" >"$scratch/program"
  # A program stripped of its symbols would pass without being looked at.
  if ! awk '$2 == "T" && $1 ~ /^_Z/ { found = 1 } END { exit !found }' "$scratch/program"; then
    echo "$program: no symbols to look at"
    status=1
    continue
  fi
  cut -d ' ' -f 1 "$scratch/program" | sort -u >"$scratch/program_names"
  strong <"$scratch/program" | namespaces >"$scratch/program_namespaces"
  comm -23 "$scratch/lib_namespaces" "$scratch/program_namespaces" >"$scratch/own"
  cp "$scratch/lib_strong" "$scratch/forbidden"
  if [[ -s $scratch/own ]]; then
    pattern="(^|[^A-Za-z0-9_])($(paste -sd '|' "$scratch/own"))::"
    awk -F '\t' -v re="$pattern" '$2 ~ re { print $1 }' "$scratch/lib_weak_named" >>"$scratch/forbidden"
  fi
  sort -u -o "$scratch/forbidden" "$scratch/forbidden"
  comm -12 "$scratch/forbidden" "$scratch/program_names" >"$scratch/found"
  if [[ -s $scratch/found ]]; then
    echo "$program holds test code:"
    "$cxxfilt" <"$scratch/found" | head -20
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit tests,
# the end-to-end tests under Xvfb, the dictionary fuzz target, and the unit
# tests once more, the last two under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

# The fuzz target, built with clang's libFuzzer and both sanitizers.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DVRN_SANITIZE=ON -DVRN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
cmake --build build-fuzz --target word_text_fuzz
mkdir -p build-fuzz/corpus
build-fuzz/bin/word_text_fuzz -runs=150000 -max_len=20000 -seed=1 build-fuzz/corpus 2>&1 | tail -n 3

# The unit tests with both sanitizers, in a build of their own.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVRN_SANITIZE=ON -DVRN_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
(
  cd build-asan
  export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=print_stacktrace=1
  ctest --output-on-failure -j 2 -E '^e2e\.'
)
cd build
ctest --output-on-failure -j "$(nproc)"

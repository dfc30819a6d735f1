#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12 (as root).
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  # binutils' nm reads the programs' symbols in a test
  binutils
  qt6-base-dev libx11-dev libxcb1-dev libjpeg62-turbo-dev
  libfontconfig-dev fonts-vlgothic
  libgtest-dev libbenchmark-dev
  # the fuzz target (clang's libFuzzer)
  clang libclang-rt-14-dev
  # the end-to-end tests: Xvfb, xdotool, setxkbmap (x11-xkb-utils),
  # xdpyinfo and xprop (x11-utils), xwd (x11-apps); perl, awk, cmp, grep,
  # sed and the coreutils, which every Debian system has, for the record
  xvfb xauth xdotool x11-xkb-utils x11-utils x11-apps
  perl-base mawk diffutils grep sed coreutils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

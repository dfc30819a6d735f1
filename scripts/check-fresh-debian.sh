#!/usr/bin/env bash
# Runs the README's two set-up commands in a minimal Debian 12 root, as a
# new user on a fresh machine would: a clean clone of the tree, then
# `bash scripts/run.sh` (it must install, build and show the trainer's
# window) and `bash scripts/test.sh` (it must pass). Needs root.
#
# usage: scripts/check-fresh-debian.sh [--cache DIR] [--new-base] [REPO [COMMIT]]
#   REPO       local git repository or work tree (default: this checkout)
#   COMMIT     the commit to check, a name or hash in REPO (default: its HEAD)
#   --cache    where the base root, downloaded packages and logs are kept
#              (default $VRN_FRESH_CACHE, else /var/cache/vrn-fresh-debian)
#   --new-base make the base root again with debootstrap
# The base root is made once and copied afresh for every run; only the
# downloaded .deb files are kept between runs, never what was installed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${VRN_FRESH_CACHE:-/var/cache/vrn-fresh-debian}
mirror=http://deb.debian.org/debian
new_base=
while (($#)); do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    --new-base) new_base=1; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
repo=${1:-$here}
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}")
[ "$(id -u)" = 0 ] || { echo "run this as root" >&2; exit 2; }

mkdir -p "$cache/archives" "$cache/logs"
cache=$(cd "$cache" && pwd)
root=$cache/root logs=$cache/logs
exec 9>"$cache/lock"
flock -n 9 || { echo "another check is using $cache" >&2; exit 2; }

need=()
for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool xwd:x11-apps unshare:util-linux; do
  command -v "${tool%%:*}" >/dev/null || need+=("${tool#*:}")
done
if ((${#need[@]})); then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# Ends what still runs inside the root and unmounts all that is mounted
# there; the root is removed only when nothing is left mounted in it.
xvfb= trainer=
mounts() { awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r; }
release_root() {
  [ -z "$trainer" ] || kill "$trainer" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -d "$root" ] || return 0
  local p left
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && { kill -9 "${p#/proc/}" 2>/dev/null || true; }
  done
  for p in $(mounts); do umount -R "$p" 2>/dev/null || umount -l "$p" 2>/dev/null || true; done
  left=$(mounts)
  [ -z "$left" ] || { echo "still mounted, left in place: $left" >&2; return 1; }
}
verdict=
finish() {
  local rc=$?
  release_root || rc=1
  ((rc == 0)) || [ -n "$verdict" ] || echo "FAIL: the check stopped with $rc (logs in $logs)"
  exit "$rc"
}
trap finish EXIT
trap 'exit 130' INT TERM

if [ -n "$new_base" ] || [ ! -e "$cache/base/.complete" ]; then
  rm -rf --one-file-system "$cache/base" "$cache/base.new"
  echo "making the base root (debootstrap --variant=minbase bookworm)"
  debootstrap --variant=minbase bookworm "$cache/base.new" "$mirror" >"$logs/debootstrap.log" 2>&1 ||
    { tail -n 20 "$logs/debootstrap.log"; exit 1; }
  # The suites a Debian 12 installation reads.
  cat >"$cache/base.new/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
  touch "$cache/base.new/.complete"
  mv "$cache/base.new" "$cache/base"
fi

release_root
rm -rf --one-file-system "$root"
cp -a "$cache/base" "$root"
# Only what is committed: a new repository holding that commit's history.
git init -q "$root/root/vrnqx32"
git -C "$repo" push -q "$root/root/vrnqx32" "$commit:refs/heads/check"
git -C "$root/root/vrnqx32" checkout -q check
# What a booted machine has and a chroot does not.
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount --bind "$cache/archives" "$root/var/cache/apt/archives"

# A root's login shell in the clone, with nothing of this environment.
in_root=(chroot "$root" /usr/bin/env -i -C /root/vrnqx32 HOME=/root TERM=dumb
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
echo "checking $commit of $repo in $root (logs in $logs;" \
  "$(find "$cache/archives" -name '*.deb' | wc -l) downloaded packages kept from earlier runs)"

# 1. bash scripts/run.sh, with the host's X server as the machine's display
# (the root shares the host's abstract X sockets). It passes when the
# trainer's window is shown; then it is ended.
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/display" >"$logs/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$logs/display" ] && break; sleep 0.1; done
display=:$(cat "$logs/display")
start=$SECONDS
"${in_root[@]}" DISPLAY="$display" bash scripts/run.sh >"$logs/run.log" 2>&1 &
trainer=$!
win=
# Installing and building may take long on a loaded machine, not an hour.
while [ -z "$win" ] && kill -0 "$trainer" 2>/dev/null && ((SECONDS - start < 3600)); do
  sleep 1
  win=$(DISPLAY=$display xdotool search --onlyvisible --pid "$trainer" --name '^VRNQX32$' 2>/dev/null | head -n 1 || true)
done
run_time=$((SECONDS - start))
if [ -z "$win" ]; then
  kill "$trainer" 2>/dev/null || true
  rc=0; wait "$trainer" || rc=$?
  tail -n 30 "$logs/run.log"
  verdict=FAIL
  echo "FAIL: bash scripts/run.sh ended with $rc after ${run_time} s and showed no window"
  exit 1
fi
sleep 1
DISPLAY=$display xwd -silent -id "$win" -out "$logs/trainer.xwd" || true
kill "$trainer"; wait "$trainer" 2>/dev/null || true; trainer=
kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; xvfb=
echo "bash scripts/run.sh: the trainer's window after ${run_time} s (picture in $logs/trainer.xwd)"

# 2. bash scripts/test.sh, in a network of its own so that its X servers
# meet none of the host's.
start=$SECONDS
rc=0
unshare --net "${in_root[@]}" bash scripts/test.sh >"$logs/test.log" 2>&1 || rc=$?
test_time=$((SECONDS - start))
grep -E 'tests passed|Total Test time' "$logs/test.log" || true
if [ "$rc" != 0 ]; then
  tail -n 40 "$logs/test.log"
  verdict=FAIL
  echo "FAIL: bash scripts/test.sh ended with $rc after $((test_time / 60)) m $((test_time % 60)) s"
  exit 1
fi
verdict=PASS
echo "PASS: run.sh showed the trainer after ${run_time} s; test.sh passed in $((test_time / 60)) m $((test_time % 60)) s"

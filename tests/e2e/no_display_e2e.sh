#!/usr/bin/env bash
# Each program started without an X display says on stderr that it needs
# one and ends with a non-zero exit code: with DISPLAY unset, and with a
# DISPLAY where no X server runs.
source "$(dirname "$0")/lib.sh"
tools=(vrnqx32 vdiccnv vrndiccat vrndictest)
for tool in "${tools[@]}"; do cp "$E2E_BIN/$tool" "$E2E_TMP/$tool"; done
cd "$E2E_TMP"
absent=
for n in $(seq 1900 1999); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { absent=":$n"; break; }
done
[ -n "$absent" ] || fail "no unused display number"

for tool in "${tools[@]}"; do
  for display in unset "$absent"; do
    rc=0
    if [ "$display" = unset ]; then
      env -u DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "./$tool" >out.log 2>err.log || rc=$?
      want="DISPLAY is not set"
    else
      env DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 20 "./$tool" >out.log 2>err.log || rc=$?
      want="DISPLAY=$display cannot be reached"
    fi
    [ "$rc" -ne 0 ] || fail "$tool ended with 0 without a display ($display)"
    [ "$rc" -ne 124 ] || fail "$tool kept running without a display ($display)"
    grep -q "^$tool needs an X11 display: .*$want" err.log || fail "$tool ($display) said: $(head -c 300 err.log)"
    ! grep -q "Reinstalling" err.log || fail "$tool ($display) still gives Qt's advice to reinstall"
  done
done
echo "PASS"

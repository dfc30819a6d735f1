#!/usr/bin/env bash
# The shipped programs hold no test code: nothing of the layer's test
# library (platform_testing), of the widget probe (platform_qt_probe), nor
# what only tests call. Usage: programs_hold_no_test_code.sh NM PROGRAM...
set -euo pipefail
nm_tool=$1
shift
test_code='vtest::|vseams::|qtprobe::|HeadlessBackend|FrozenClock|FireOneDueBy|GrabFormToPng|RepaintNow|MemoLinesInSight|MemoLineAsDrawn|\bListModel|vclock::(Freeze|Unfreeze|IsFrozen|Advance|SetTickCount|SetCalendarSeconds)\b|^[0-9a-f]+ [TW] openat$'
status=0
for program in "$@"; do
  symbols=$("$nm_tool" -C "$program")
  # A program stripped of its symbols would pass without being looked at.
  if ! grep -q 'TApplication::MessageBox' <<<"$symbols"; then
    echo "$program: no symbols to look at"
    status=1
    continue
  fi
  if found=$(grep -E "$test_code" <<<"$symbols"); then
    echo "$program holds test code:"
    echo "$found" | head -20
    status=1
  fi
done
exit $status

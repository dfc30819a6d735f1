#!/usr/bin/env bash
# A good session earns a place: the real trainer under a real X server.
#   1. A 30 s "ABC" session that beats the tenth built-in entry and ends by
#      ESC: the curtain, the name typed on the name-entry screen, Enter, the
#      top-10 screen with the new row in lime at the tenth place; after
#      quitting, the data file holds that entry.
#   2. With switch L on (the certificate name asked for first), a session
#      that reaches grade 8: after the top-10 screen the certification
#      screen; after quitting, the grade and the name are in the file.
source "$(dirname "$0")/lib.sh"
start_x

home=$(new_home trainer)
f=$home/vrnqx32.dat

letters() {  # the ABC text from "a", $1 letters
  local all=(a b c d e f g h i j k l m n o p q r s t u v w x y z) out=() i
  for ((i = 0; i < $1; i++)); do out+=("${all[i % 26]}"); done
  keys "${out[@]}"
}
start() {
  start_trainer "$home"
  win=$(wait_window "$pid" VRNQX32) || fail "no window titled VRNQX32"
  wait_ready "$win"
}
# The lime pixels of top-10 row $1 (1-10) of the table page.
row_lime() { count_colour "$win" 84 $((48 + 17 * ($1 - 1))) 312 14 00FF00; }
entry_field() { u16 "$f" $((144 + $1)); }  # the tenth entry of ABC 30 s

# ---------------------------------------------------------------- 1. a new entry
start
keys space 1
letters 27
keys 1 1          # two wrong keys: SCORE (27 - 2) x 16 = 400, above the tenth's 300
keys Escape       # the curtain, then the name-entry screen
eventually 20 "no name-entry screen after the session" name_entry_shown "$win"
keys t a r o Return
tenth_marked() { (($(row_lime 10) > 20)); }
eventually 10 "the tenth row is not marked as the new entry" tenth_marked
(( $(row_lime 9) == 0 )) || fail "the ninth row is marked too"
keys space        # back to the title
quit_by_escape "$win" "$pid"
[ "$(head -c 154 "$f" | tail -c 10)" = "taro      " ] || fail "the tenth entry's name is '$(head -c 154 "$f" | tail -c 10)'"
[ "$(entry_field 10) $(entry_field 12) $(entry_field 14)" = "400 27 2" ] ||
  fail "the tenth entry holds SCORE GOOD MISS $(entry_field 10) $(entry_field 12) $(entry_field 14)"
[ "$(u16 "$f" 128)" = 400 ] && fail "the entry went to the ninth place"
[ "$(u16 "$f" 138)" = 400 ] || fail "the ninth entry is not the built-in 400 any more"

# ---------------------------------------------------------------- 2. a grade
start
keys l            # switch L on; with no name registered the dialog asks for one
dialog=$(wait_window "$pid" VRNQX32 "$win") || fail "no certificate-name dialog"
focus "$dialog"
xdotool type --delay 30 hanako
xdotool key Return
dialog_gone() { local all; all=$(titled_windows "$pid" VRNQX32 "$win"); ! grep -qx "$dialog" <<<"$all"; }
eventually 20 "the certificate-name dialog stays" dialog_gone
keys space 1
letters 120       # SCORE 1920: grade 8 of ABC 30 s (1800), not grade 7 (2100)
keys Escape
eventually 20 "no name-entry screen after the second session" name_entry_shown "$win"
keys h a n a Return
third_marked() { (($(row_lime 3) > 20)); }
eventually 10 "the new entry is not marked at the third place" third_marked
keys space        # the top-10 screen gives way to the certification screen
# Its panel LmP1 "どれかキーを押してください" shows blue text on the button face.
certification() { (($(count_colour "$win" 145 264 190 24 0000FF) > 20)); }
no_certification() { (($(count_colour "$win" 145 264 190 24 0000FF) == 0)); }
eventually 10 "no certification screen after the top-10 screen" certification
keys a            # the next key closes it
eventually 10 "the certification screen stays" no_certification
quit_by_escape "$win" "$pid"
[ "$(u8 "$f" 3437)" = 8 ] || fail "the grade of ABC 30 s is $(u8 "$f" 3437), not 8"
[ "$(head -c 3468 "$f" | tail -c 10)" = "hanako    " ] || fail "the registered name is '$(head -c 3468 "$f" | tail -c 10)'"
[ "$(u16 "$f" $((32 + 10)))" = 1920 ] || fail "the third entry holds $(u16 "$f" 42), not the SCORE 1920"
echo "PASS"

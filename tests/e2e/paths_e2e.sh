#!/usr/bin/env bash
# Paths with Japanese names under a real X server. The programs' texts are
# CP932; the file system names files in UTF-8.
#   1. the trainer kept in a folder "デスクトップ" shows its data file's path
#      on the settings screen as the same path given in CP932 shows, and a
#      session there leaves its records there;
#   2. VRNDATPATH in CP932 naming a folder "データ" puts the data file there;
#   3. the concatenator's rows with kana names, picked through the dialog
#      and read from a CP932 settings file, show alike, are read at the
#      save, and go into the version text and the settings file as CP932.
source "$(dirname "$0")/lib.sh"
start_x

cp932() { iconv -f UTF-8 -t CP932 || fail "no CP932 conversion"; }
# The dark pixels of the box x y w h of window $1: the ink of its text.
ink() { window_pixels "$@" | awk '$1 < 128 && $2 < 128 && $3 < 128 { n++ } END { print n + 0 }'; }

# ---------------------------------------------------------------- the trainer
# Starts the trainer of folder $1 and opens its settings screen (F2 on the
# title screen); the window goes to $win.
start_on_settings() {
  start_trainer "$1"
  win=$(wait_window "$pid" VRNQX32) || fail "no trainer window in $1"
  wait_ready "$win"
  focus "$win"
  xdotool key F2
  eventually 20 "F2 opens no settings screen in $1" settings_shown "$win"
}
# The inside of Panel12, the data file's path on the settings screen, with
# the pointer out of the way; a box of no text fails the test.
path_digest() {
  xdotool mousemove 0 0
  (($(ink "$1" 20 63 440 15) > 40)) || fail "Panel12 of window $1 shows no text"
  steady region_digest "$1" 20 63 440 15 || fail "Panel12 of window $1 keeps changing"
}
# The data file $1 is whole and holds $2 right keys.
check_records() {
  [ -f "$1" ] || fail "no $1"
  [ "$(stat -c %s "$1")" = 4095 ] || fail "$1 is $(stat -c %s "$1") bytes, not 4095"
  [ "$(u32 "$1" 3370)" = "$2" ] || fail "$1 holds $(u32 "$1" 3370) right keys, not $2"
}

# A trainer in folder $1 (made) whose settings name, in CP932, folder $2
# for the data file, with the settings lines $3 besides: started, and on
# its settings screen.
start_configured() {
  home=$(new_home "$1")
  { printf '[VRNQX32]\r\nVRNDATPATHON=1\r\n%s' "$3"; printf 'VRNDATPATH=%s\r\n' "$2" | cp932; } >"$home/vrnqx32.cfg"
  start_on_settings "$home"
}

# ---- 1. kept in "デスクトップ"; Space on "閉じる", Space the mode select,
# "1" an ABC session, where "abc" are three right keys (and "111" three
# wrong ones, by which the test sees them counted).
desk=$(new_home "デスクトップ")
start_on_settings "$desk"
shown=$(path_digest "$win")
focus "$win"
settings_to_abc_keys
kill -TERM "$pid"  # saves as a quit does
wait_exit "$pid"
check_records "$desk/vrnqx32.dat" 3
[ -f "$desk/vrnqx32.cfg" ] || fail "the settings screen's close wrote no vrnqx32.cfg in デスクトップ"

# The same path from a CP932 settings file, the data file left alone.
start_configured reference "$desk" $'VRNDATNOTRW=1\r\n'
[ "$(path_digest "$win")" = "$shown" ] || fail "the trainer in デスクトップ does not show its data file's path as CP932 shows it"
kill -TERM "$pid"
wait_exit "$pid"
check_records "$desk/vrnqx32.dat" 3

# ---- 2. VRNDATPATH in CP932 names the folder "データ"
mkdir "$E2E_TMP/データ"
start_configured configured "$E2E_TMP/データ" ""
[ "$(path_digest "$win")" != "$shown" ] || fail "Panel12 shows the same for デスクトップ and データ"
kill -TERM "$pid"
wait_exit "$pid"
check_records "$E2E_TMP/データ/vrnqx32.dat" 0
[ ! -e "$home/vrnqx32.dat" ] || fail "the data file went beside the program, not into データ"

# ---------------------------------------------------------------- the concatenator
# Row 1 picked from the program's folder (its bare name), row 3 from a
# folder "別の辞書" (its path); rows 2 and 4 name the same files in the
# CP932 settings file.
cat_dir=$E2E_TMP/concatenator
other=$E2E_TMP/other/別の辞書
mkdir -p "$cat_dir" "$other"
printf 'DIC-kana' >"$cat_dir/かな辞書.bin"
printf 'DIC-english' >"$other/英語.bin"
printf '[VRNDICCAT]\r\nDICNAME2=かな辞書.bin\r\nDICNAME4=%s\r\n' "$other/英語.bin" | cp932 >"$cat_dir/vrndiccat.ini"
start_tool vrndiccat "$cat_dir"

# The kana names are not typed (xdotool drops characters that the keymap
# lacks): the list of file dialog $dialog picks them. Its first row is
# picked when it shows the highlight, free when it shows a name unpicked
# (the folder's listing is in).
first_row_picked() { (($(count_colour "$dialog" 108 62 250 16 308CC6) > 2000)); }
first_row_named() { (($(ink "$dialog" 130 62 200 16) > 20)); }
first_row_free() { ! first_row_picked && first_row_named; }
first_row_shown() { first_row_picked || first_row_named; }
# The list's first entry picked (a click on the list's empty part gives
# the list the keys, Home picks it) and opened by Return: a folder is
# entered, a file chosen.
open_first_entry() {
  eventually 20 "the file dialog lists nothing" first_row_free
  focus "$dialog"
  xdotool mousemove --window "$dialog" 350 250 click 1 key Home
  eventually 20 "Home picks no entry of the file dialog" first_row_picked
  xdotool key Return
}
# The box x y w h of the file dialog showing something else than the digest
# $5 says.
dialog_region_changed() { [ "$(region_digest "$dialog" "$1" "$2" "$3" "$4")" != "$5" ]; }

xdotool mousemove --window "$win" 40 20 click 1  # 辞書1
dialog=$(wait_other) || fail "no file dialog for row 1"
open_first_entry  # かな辞書.bin
wait_closed "$dialog" || fail "the file dialog for row 1 stays open"

xdotool mousemove --window "$win" 40 84 click 1  # 辞書3
dialog=$(wait_other) || fail "no file dialog for row 3"
eventually 20 "the file dialog for row 3 lists nothing" first_row_shown
focus "$dialog"
LOOK_IN=(96 12 330 22)
look_in=$(region_digest "$dialog" "${LOOK_IN[@]}")
xdotool type --delay 5 "$E2E_TMP/other/"
xdotool key Return
eventually 20 "the file dialog did not go to $E2E_TMP/other/" dialog_region_changed "${LOOK_IN[@]}" "$look_in"
# What the typed name opened, a list of its completions, goes with a click.
settled_digest "$dialog" >/dev/null || fail "the file dialog keeps changing"
completions=$(others "$dialog" | head -n 1)
if [ -n "$completions" ]; then
  xdotool mousemove --window "$dialog" 350 250 click 1
  wait_closed "$completions" || fail "the file dialog's completions stay open"
fi
open_first_entry  # into 別の辞書
open_first_entry  # 英語.bin
wait_closed "$dialog" || fail "the file dialog for row 3 stays open"

# The edit box of row $2 of window $1, inside; a box of no text fails.
row_digest() {
  local y=$((12 + 32 * ($2 - 1)))
  (($(ink "$1" 82 "$y" 384 17) > 40)) || fail "row $2 shows no text"
  steady region_digest "$1" 82 "$y" 384 17 || fail "row $2 keeps changing"
}
xdotool mousemove 0 0
kana=$(row_digest "$win" 1)
path=$(row_digest "$win" 3)
[ "$kana" = "$(row_digest "$win" 2)" ] || fail "the picked かな辞書.bin does not show as the CP932 one of the settings file"
[ "$path" = "$(row_digest "$win" 4)" ] || fail "the picked 別の辞書/英語.bin does not show as the CP932 one of the settings file"
[ "$kana" != "$path" ] || fail "rows 1 and 3 look alike"

through_file_dialog 68 296 "$E2E_TMP/combined.bin"  # 連結保存
close_box 確認
end_tool

# The version text from 256 to its zero byte, behind the date and time, and
# the four files behind it, in the rows' order.
out=$E2E_TMP/combined.bin
[ -f "$out" ] || fail "the concatenator saved nothing"
names=$(perl -e 'local $/; open my $f, "<:raw", $ARGV[0] or die; my $d = <$f>;
  my $v = substr($d, 256, index($d, "\0", 256) - 256); $v =~ s/^C:Ver[^,]*//; print $v' "$out") ||
  fail "no version text in $out"
want=$(printf ',1@かな辞書.bin;2@かな辞書.bin;3@英語.bin;4@英語.bin;5@;6@;7@;8@' | cp932)
[ "$names" = "$want" ] || fail "the version text names $(printf '%s' "$names" | od -An -c | tr -s ' \n' ' ')"
first=$(u32 "$out" 16)
[ "$(dd if="$out" bs=1 skip="$first" count=38 status=none)" = DIC-kanaDIC-kanaDIC-englishDIC-english ] ||
  fail "the rows' files are not in the combined dictionary"
# The picked rows went back to the settings file as CP932.
for row in "DICNAME1=かな辞書.bin" "DICNAME3=$other/英語.bin"; do
  line=$(printf '%s\r' "$row" | cp932)
  grep -qaxF "$line" "$cat_dir/vrndiccat.ini" || fail "vrndiccat.ini holds no line $row in CP932"
done
echo "PASS"

#!/usr/bin/env bash
# The three dictionary tools driven to their results under a real X server:
#   1. the converter opens a word list and saves its single dictionary,
#      converts its kana and saves again: both files byte for byte as
#      fixtures/words.bin.hex and fixtures/words_kana.bin.hex list them, and
#      the "完了" box after each save has no title;
#   2. the concatenator joins them, rows from its settings file, into a
#      combined dictionary that is compared byte for byte, its date and time
#      by their rule; a second save onto that file asks first, in a question
#      drawn whole, and No keeps the file; a second concatenator ends at
#      once;
#   3. the tester's "LoadDIC" reads "(OK)" on that file and "(NG)" on a copy
#      with one byte changed.
source "$(dirname "$0")/lib.sh"
start_x
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)

# File $1 holds exactly the bytes of file $2 ($3 names what is compared).
same_bytes() {
  cmp -s "$1" "$2" ||
    fail "$3: $(stat -c %s "$1") bytes, $(stat -c %s "$2") expected; differing bytes (position from 1, ours and expected in octal): $(cmp -l "$1" "$2" 2>&1 | head -n 8 | tr -s ' \n' ' ')"
}

# ---------------------------------------------------------------- 1. the converter
conv=$E2E_TMP/converter
mkdir -p "$conv"
printf '\x82\xa0:\xb1\r\n' >"$conv/vdiccnv.cnv"  # the one table line "あ:ｱ"
start_tool vdiccnv "$conv"
through_file_dialog 83 20 "$FIXTURES/words.txt"  # 辞書の元を開く
through_file_dialog 83 84 "$conv/words.bin"      # 変換して保存
close_box ""
from_hex "$FIXTURES/words.bin.hex" >"$E2E_TMP/words.expected"
same_bytes "$conv/words.bin" "$E2E_TMP/words.expected" "the converter's dictionary of words.txt"

xdotool mousemove --window "$win" 83 52 click 1  # 全角ひらカナ→半角カナへ
through_file_dialog 83 84 "$conv/words_kana.bin"
close_box ""
from_hex "$FIXTURES/words_kana.bin.hex" >"$E2E_TMP/words_kana.expected"
same_bytes "$conv/words_kana.bin" "$E2E_TMP/words_kana.expected" "the converter's dictionary of words.txt after the kana conversion"
end_tool

# ---------------------------------------------------------------- 2. the concatenator
# Row 1 a file of the program's folder by its bare name, row 3 one of another
# folder by its path, row 5 the file of row 1 again, row 6 an empty file.
cat_dir=$E2E_TMP/concatenator
mkdir -p "$cat_dir" "$E2E_TMP/elsewhere"
cp "$conv/words.bin" "$cat_dir/words.bin"
cp "$conv/words_kana.bin" "$E2E_TMP/elsewhere/kana.bin"
: >"$cat_dir/empty.bin"
printf '[VRNDICCAT]\r\nDICNAME1=words.bin\r\nDICNAME3=%s\r\nDICNAME5=words.bin\r\nDICNAME6=empty.bin\r\n' \
  "$E2E_TMP/elsewhere/kana.bin" >"$cat_dir/vrndiccat.ini"
# The C locale writes the date as mm/dd/yy and the time as HH:MM:SS.
start_tool vrndiccat "$cat_dir" -u LC_ALL LC_TIME=C
settings=$(md5sum <"$cat_dir/vrndiccat.ini")
(cd "$cat_dir" && exec ./vrndiccat >>"$cat_dir/second.log" 2>&1) &
second=$!
E2E_PIDS+=($second)
deadline=$(($(date +%s%N) + 20000000000))
while (($(date +%s%N) < deadline)); do
  kill -0 "$second" 2>/dev/null || break
  [ -z "$(visible_windows "$second")" ] || fail "a second vrndiccat opened a window"
  sleep 0.025
done
wait_exit "$second"
[ "$(md5sum <"$cat_dir/vrndiccat.ini")" = "$settings" ] || fail "a second vrndiccat changed the settings file"

before=$(date +%s)
through_file_dialog 68 296 "$E2E_TMP/combined.bin"  # 連結保存
close_box 確認
after=$(date +%s)

# Saving onto that file again asks first. The question is drawn: text in
# its upper half and two buttons in its lower half (a black or blank
# window shows neither). No keeps the file; the dialog stays for another
# name, and ESC ends it without a save.
saved=$(md5sum <"$E2E_TMP/combined.bin")
xdotool mousemove --window "$win" 68 296 click 1
dialog=$(wait_other) || fail "no save dialog for the second save"
focus "$dialog"
xdotool type --delay 5 "$E2E_TMP/combined.bin"
xdotool key Return
question=$(wait_other "$dialog") || fail "no question before the file is replaced"
drawn() {
  local size
  size=$(xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }') ||
    fail "no size of window $1"
  # shellcheck disable=SC2086
  window_pixels "$1" 0 0 $size | perl -e '
    my ($w, $h) = @ARGV;
    my @p = map { [split] } <STDIN>;
    my %n; $n{"@$_"}++ for @p;
    my ($bg) = sort { $n{$b} <=> $n{$a} } keys %n; my @bg = split " ", $bg;
    sub far { my ($q, $limit) = @_; my $d = 0; $d += abs($q->[$_] - $bg[$_]) for 0 .. 2; return $d > $limit }
    my $half = int($h / 2);
    my $ink = grep { far($_, 150) } @p[0 .. $half * $w - 1];
    # Per column of the lower half: the pixels that stand out. A button is
    # two sides that run down most of its height, with its top and bottom
    # edges between them.
    my @col = map { my $x = $_; scalar grep { far($p[$_ * $w + $x], 60) } $half .. $h - 1 } 0 .. $w - 1;
    my $tallest = (sort { $b <=> $a } @col)[0];
    my ($buttons, $side) = (0, -1);
    for my $x (0 .. $w - 1) {
      next if $tallest < 10 || $col[$x] < $tallest * 0.9;
      if ($side >= 0 && $x - $side >= 30 && !grep { $col[$_] < 2 } $side .. $x) { $buttons++; $side = -1; next }
      $side = $x;
    }
    print "$ink $buttons\n";' $size
}
read -r ink buttons <<<"$(drawn "$question")"
((ink > 100)) || fail "the question before replacing the file shows no text ($ink pixels of ink)"
[ "$buttons" = 2 ] || fail "the question before replacing the file shows $buttons buttons, not 2"
focus "$question"
xdotool key alt+n
wait_closed "$question" || fail "Alt+N did not answer the question"
focus "$dialog"
xdotool key Escape
wait_closed "$dialog" || fail "ESC did not end the save dialog"
[ -z "$(others)" ] || fail "a box shows after the save was cancelled"
[ "$(md5sum <"$E2E_TMP/combined.bin")" = "$saved" ] || fail "the file was replaced although the question was answered No"
end_tool

out=$E2E_TMP/combined.bin
[ -f "$out" ] || fail "the concatenator saved nothing"
# The date and time at 261: when the button was pressed.
stamp=$(dd if="$out" bs=1 skip=261 count=17 status=none)
[[ $stamp =~ ^([0-9]{2})/([0-9]{2})/([0-9]{2})\|([0-9]{2}:[0-9]{2}:[0-9]{2})$ ]] ||
  fail "the version text's date and time read '$stamp'"
at=$(date -d "20${BASH_REMATCH[3]}-${BASH_REMATCH[1]}-${BASH_REMATCH[2]} ${BASH_REMATCH[4]}" +%s) ||
  fail "'$stamp' is no date and time"
((before <= at && at <= after)) || fail "the version text says $stamp, not a moment of the save"
# The rest, laid out by hand: the version text of 81 bytes and its zero
# ends at 338, filled to 352; the files of rows 1, 3, 5 and 6 (1072, 1072,
# 1072 and 0 bytes) from there; the check byte last.
perl -e '
  my ($stamp, $words, $kana) = @ARGV;
  sub whole { local $/; open my $f, "<:raw", $_[0] or die "$_[0]: $!\n"; return scalar <$f> }
  my $file = "VRNDIC000\x1a" . "\0" x 6 . pack("V8", 352, 0, 1424, 0, 2496, 3568, 0, 0) . "\0" x 208;
  $file .= "C:Ver$stamp,1\@words.bin;2\@;3\@kana.bin;4\@;5\@words.bin;6\@empty.bin;7\@;8\@\0";
  $file .= "\0" x (352 - length $file);
  $file .= whole($words) . whole($kana) . whole($words);
  my $x = 0;
  $x ^= ord for split //, $file;
  print $file, chr $x;' "$stamp" "$E2E_TMP/words.expected" "$E2E_TMP/words_kana.expected" >"$E2E_TMP/combined.expected" ||
  fail "the expected combined dictionary could not be made"
same_bytes "$out" "$E2E_TMP/combined.expected" "the concatenator's combined dictionary"

# ---------------------------------------------------------------- 3. the tester
# Its caption is read by comparing the ink of its text with the same texts
# drawn by the concatenator's edit boxes in the same font: the ink of a box
# x y w h of window $1 against its background, 0-9 a pixel.
text_ink() {
  window_pixels "$@" | perl -e '
    my $w = shift;
    my @lum = map { my @c = split; ($c[0] + $c[1] + $c[2]) / 3 } <STDIN>;
    my @sorted = sort { $a <=> $b } @lum;
    my $bg = $sorted[@sorted / 2] || 1;
    for (my $i = 0; $i < @lum; $i += $w) {
      print join("", map { my $v = ($bg - $_) / $bg; $v < 0 ? 0 : int($v * 9.99) } @lum[$i .. $i + $w - 1]), "\n";
    }' "$4"
}
# Which of the inks in files $2 and $3 the ink in file $1 shows: 1 or 2, or
# 0 when neither is clearly nearer. The inks are cut to their text, blurred
# across two pixels each way (glyphs may sit at other fractions of a pixel),
# and their right 40 %, where the texts differ, compared with a shift of up
# to one pixel.
nearer_ink() {
  perl -e '
    sub ink {
      open my $f, "<", $_[0] or die; my @m = map { chomp; [split //] } <$f>;
      my ($t, $b, $l, $r) = (1e9, -1, 1e9, -1);
      for my $y (0 .. $#m) { for my $x (0 .. $#{$m[$y]}) { next if $m[$y][$x] < 3;
        $t = $y if $y < $t; $b = $y; $l = $x if $x < $l; $r = $x if $x > $r } }
      die "no text in $_[0]\n" if $b < 0;
      my @weights = (1, 2, 3, 2, 1);
      return [map { my $row = $m[$_]; [map { my $x = $_; my $s = 0;
        $s += $weights[$_ + 2] * ($x + $_ >= $l && $x + $_ <= $r ? $row->[$x + $_] : 0) for -2 .. 2; $s } $l .. $r] } $t .. $b];
    }
    sub at { my ($m, $y, $x) = @_; return $y >= 0 && $x >= 0 && $y < @$m && $x < @{$m->[$y]} ? $m->[$y][$x] : 0 }
    sub distance {
      my ($a, $b) = @_;
      my $h = @$a > @$b ? @$a : @$b; my $w = @{$a->[0]} > @{$b->[0]} ? @{$a->[0]} : @{$b->[0]};
      my $best = 1;
      for my $dy (-1 .. 1) { for my $dx (-1 .. 1) {
        my ($diff, $sum) = (0, 0);
        for my $y (-1 .. $h) { for my $x (int($w * 0.6) .. $w) {
          my ($p, $q) = (at($a, $y, $x), at($b, $y + $dy, $x + $dx));
          $diff += abs($p - $q); $sum += $p + $q } }
        $best = $diff / $sum if $sum && $diff / $sum < $best } }
      return $best;
    }
    my ($shown, $one, $two) = map { ink($_) } @ARGV;
    my ($d1, $d2) = (distance($shown, $one), distance($shown, $two));
    print $d1 * 1.5 < $d2 ? 1 : $d2 * 1.5 < $d1 ? 2 : 0, "\n";' "$@" || fail "the inks $* cannot be compared"
}

# The two captions as the concatenator's first two edit boxes show them.
mkdir -p "$E2E_TMP/captions"
printf '[VRNDICCAT]\r\nDICNAME1=LoadDIC(OK)\r\nDICNAME2=LoadDIC(NG)\r\n' >"$E2E_TMP/captions/vrndiccat.ini"
start_tool vrndiccat "$E2E_TMP/captions"
# Written once they show some ink.
inked() { text_ink "$@" >"$E2E_TMP/box.ink" && grep -q '[5-9]' "$E2E_TMP/box.ink"; }
eventually 20 "the concatenator's first row shows no text" inked "$win" 82 12 384 17
eventually 20 "the concatenator's second row shows no text" inked "$win" 82 44 384 17
text_ink "$win" 82 12 384 17 >"$E2E_TMP/ok.ink"
text_ink "$win" 82 44 384 17 >"$E2E_TMP/ng.ink"
end_tool

# What the caption of "LoadDIC" (92 x 25 at (8, 8)) reads now.
caption() {
  text_ink "$win" 10 10 88 21 >"$E2E_TMP/caption.ink"
  case $(nearer_ink "$E2E_TMP/caption.ink" "$E2E_TMP/ok.ink" "$E2E_TMP/ng.ink") in
    1) echo "LoadDIC(OK)" ;;
    2) echo "LoadDIC(NG)" ;;
    *) echo "neither LoadDIC(OK) nor LoadDIC(NG)" ;;
  esac
}
# A click on "LoadDIC" loads vrnqx32.bin beside the tester; its caption
# comes to read $1 ($2 says on what), and no box shows.
load_reads() {
  local deadline=$(($(date +%s%N) + 20000000000))
  xdotool mousemove --window "$win" 54 20 click 1
  until [ "$(caption)" = "$1" ]; do
    (($(date +%s%N) < deadline)) || fail "the tester reads $(caption) $2"
    sleep 0.1
  done
  [ -z "$(others)" ] || fail "the tester shows a box after LoadDIC"
}
test_dir=$E2E_TMP/tester
mkdir -p "$test_dir"
cp "$out" "$test_dir/vrnqx32.bin"
start_tool vrndictest "$test_dir"
load_reads "LoadDIC(OK)" "on the concatenator's file"
# One byte of the version text changed: the check byte no longer fits.
printf 'X' | dd of="$test_dir/vrnqx32.bin" bs=1 seek=300 conv=notrunc status=none
load_reads "LoadDIC(NG)" "on a file with one byte changed"
end_tool
echo "PASS"

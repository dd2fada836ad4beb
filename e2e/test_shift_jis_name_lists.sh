#!/usr/bin/env bash
# A file named in Shift-JIS bytes (テスト.c) in a folder named in UTF-8 (資料): the navigator's
# search and file lists show it by its characters, a click on either leads to it (typing and a
# save show where), the find dialog's title names it, and its printed header reads テスト.c.
# TORVIC_E2E_SHOTS=DIR keeps screenshots of the window and the printed first page there.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
mkdir -p "$WORK/files/資料"
f=$(write_file "資料/"$'\x83\x65\x83\x58\x83\x67.c' $'int tx;\r\n')
a=$(write_file a.c $'int ax;\r\n')
shown_dir=$(printf '%s' "$WORK/files/資料/" | iconv -f UTF-8 -t CP932)
start_torvic "$f" "$a"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "documents did not open"
nav="$TORVIC_STATE_FILE.nav"
xdotool windowmove "$main" 0 0
xdotool windowsize "$main" 1200 900
wait_for "awk '\$1==\"show\" && \$2 < 1200 {f=1} END {exit !f}' '$nav'" || fail "no tool button in $(head -2 "$nav")"
sleep 0.5
read -r x y < <(awk '$1=="show"{print $2, $3}' "$nav")
xdotool mousemove "$x" "$y" click 1
wait_for "grep -q '^tabs ' '$nav'" || fail "the navigator did not show"

# Find "int" through all files into the search list, from a.c (active).
keys_to "$main" ctrl+f
find=$(window_id '^検索->.*/a\.c$')
[ -n "$find" ] || fail "no find dialog"
timeout 5 xdotool type --delay 50 int
keys_to "$find" Tab Tab Tab space Tab space Return
wait_for "grep -q '^search 4 ' '$nav'" || fail "search list: $(sed -n '/^search/,/^files/p' "$nav")"
rows=$(sed -n '/^search /,/^files /p' "$nav" | sed '1d;$d')
expected="   $a
      [   1]int ax;
   $shown_dir"$'\x83\x65\x83\x58\x83\x67.c'"
      [   1]int tx;"
[ "$rows" = "$expected" ] || fail "search rows: $(printf '%s' "$rows" | od -c | head -20)"

# A click on the hit row under テスト.c (row 3) leads to it.
read -r _ tx ty _ < <(awk '$1=="tabs"{print $1, $4, $5, 0}' "$nav")
xdotool mousemove "$tx" "$ty" click 1
sleep 0.5
read -r top ox oy h w < <(awk '$1=="search"{print $3, $4, $5, $6, $7}' "$nav")
xdotool mousemove $((ox + 8 * w)) $((oy + (3 - top) * h + h / 2)) click 1
sleep 0.5
keys_to "$main" Y ctrl+s
wait_for "cmp -s \"\$f\" <(printf 'Yint tx;\r\n')" || fail "the search list's click did not lead to the file: $(od -c "$f" | head -2)"

# The find dialog's title names the file by its characters, marked as Shift-JIS bytes.
keys_to "$main" ctrl+f
find=$(window_id '^検索->.*/資料/テスト\.c \[SJIS\]$')
[ -n "$find" ] || fail "the find dialog's title does not read テスト.c"
keys_to "$find" Escape

# The file list: テスト.c by its characters (marked as Shift-JIS bytes) in its folder; a click on a.c's row, then on
# テスト.c's, leads to each in turn.
read -r _ fx fy _ < <(awk '$1=="tabs"{print $1, $6, $7, 0}' "$nav")
xdotool mousemove "$fx" "$fy" click 1
wait_for "grep -q '^files 2 ' '$nav'" || fail "file list: $(sed -n '/^files/,$p' "$nav")"
sleep 0.5
row_of() { sed -n '/^files /,$p' "$nav" | sed '1d' | grep -anF -- "$1" | cut -d: -f1; }
trow=$(row_of $'   \x83\x65\x83\x58\x83\x67.c [SJIS] '"$shown_dir")
arow=$(row_of "   a.c $WORK/files/")
[ -n "$trow" ] && [ -n "$arow" ] || fail "file list rows: $(sed -n '/^files/,$p' "$nav" | od -c | head -20)"
[ -n "${TORVIC_E2E_SHOTS:-}" ] && import -window root "$TORVIC_E2E_SHOTS/shift_jis_name_file_list.png"
click_file_row() {
  local top ox oy h w
  read -r top ox oy h w < <(awk '$1=="files"{print $3, $4, $5, $6, $7}' "$nav")
  xdotool mousemove $((ox + 8 * w)) $((oy + ($1 - 1 - top) * h + h / 2)) click 1
  sleep 0.5
}
click_file_row "$arow"
keys_to "$main" Q ctrl+s
wait_for "cmp -s \"\$a\" <(printf 'Qint ax;\r\n')" || fail "the file list's click did not lead to a.c: $(od -c "$a" | head -2)"
click_file_row "$trow"
keys_to "$main" Z ctrl+s
wait_for "cmp -s \"\$f\" <(printf 'YZint tx;\r\n')" || fail "the file list's click did not lead to the file: $(od -c "$f" | head -2)"
LC_ALL=C has_doc "$f" || fail "the caption lost the name's bytes: $(od -c "$TORVIC_STATE_FILE" | head -3)"

# Printed: the header reads the name's characters.
pdf="$WORK/out.pdf"
"$TORVIC" --print-pdf "$pdf" "$f" >>"$WORK/torvic.log" 2>&1 || fail "--print-pdf failed"
pdftotext "$pdf" - | grep -qF "資料/テスト.c" || fail "printed header: $(pdftotext "$pdf" - | head -3)"
[ -n "${TORVIC_E2E_SHOTS:-}" ] && pdftoppm -png -r 60 -f 1 -l 1 "$pdf" "$TORVIC_E2E_SHOTS/shift_jis_name_printed"
echo "PASS: a Shift-JIS file name in the search and file lists, their clicks, the find title and the printed header"

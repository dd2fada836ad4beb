#!/usr/bin/env bash
# The compile command with a real gcc: the modified document is saved before the script
# runs, the error list shows gcc's message, and a click on its line number puts the caret on
# that line. A filter path naming no file is passed over silently; a filter that cannot start
# is reported with its reason and the compile step still runs. Then gcc once more in a UTF-8
# locale on a file with a Japanese name: its message shows in Shift-JIS, the Shift-JIS source
# line it quotes keeps its bytes, and a click finds the file by its name on disk. Then the
# comment filter refuses to write m.cs's copy over an open m.c. Last, gcc in the UTF-8 locale
# on テスト.c, named in Shift-JIS bytes on disk and not open: its "In function" row shows
# gcc's words in Shift-JIS too, and a click on a line number opens the file itself with the
# caret on gcc's column.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
proj="$WORK/files/my project"
mkdir -p "$proj"
src="$proj/bad.c"
printf 'int a = 1;\r\nint b = 2;\r\nint c = 3;\r\n' >"$src"
script="$proj/build.sh"
# Runs in its own folder: bad.c and error.err are named without a directory.
# The name on disk is UTF-8; line 3 holds a stray "@" and a Shift-JIS comment (ソ: 83 5C).
src2="$proj/ソース.c"
printf 'int a = 1;\r\nint b = 2;\r\n@int c = 3; /* \x83\x5c */\r\n' >"$src2"
utf8_locale=$(locale -a | grep -i -m1 '^ja_JP\.utf-\?8$' || echo C.UTF-8)
# テスト.c in Shift-JIS bytes; line 4 "\treturn y;": gcc counts the tab to column 9, y at 16.
sjis_c=$(printf '\x83\x65\x83\x58\x83\x67.c')
printf 'int main(void)\r\n{\r\n\tint x = 1;\r\n\treturn y;\r\n}\r\n' >"$proj/$sjis_c"
cat >"$script" <<SCRIPT
#!/bin/sh
echo run >> runs.log
if [ -f sjis.flag ]; then
  LC_ALL=$utf8_locale gcc -fdiagnostics-color=never -c '$sjis_c' -o t.o 2> error.err
elif [ -f utf8.flag ]; then
  LC_ALL=$utf8_locale gcc -fdiagnostics-color=never -c ソース.c -o sj.o 2> error.err
else
  LC_ALL=C gcc -fdiagnostics-color=never -c bad.c -o bad.o 2> error.err
fi
exit 0
SCRIPT
chmod +x "$script"
badfilter="$proj/filter"
printf '#!/nonexistent/interpreter\n' >"$badfilter"
chmod +x "$badfilter"
history="$XDG_DATA_HOME/TorviC-LT"
mkdir -p "$history"
printf '%s\r\n' "$script" >"$history/compile.txt"
printf '%s\r\n' "$proj/no such filter" >"$history/filter.txt"
dialogs="$TORVIC_STATE_FILE.dialogs"

start_torvic "$src"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for "has_doc '$src'" || fail "bad.c not open: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
sleep 0.5
# A stray "@" on line 3, not yet saved.
keys_to "$main" Down Down
timeout 5 xdotool type --delay 80 '@'
keys_to "$main" Up Up

# Opens the compile dialog from the menu and returns its window id.
open_compile() {
  keys_to "$main" alt+g c
  local wid
  wid=$(window_id 'コンパイル（')
  [ -n "$wid" ] || fail "no compile dialog"
  echo "$wid"
}
runs() { [ -f "$proj/runs.log" ] && grep -c run "$proj/runs.log" || echo 0; }

# Run 1: only the compile step. From "実行", three fields back is the compile check box.
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab space Tab Tab Tab space
wait_for '[ "$(runs)" -eq 1 ]' 20 || fail "the compile script did not run"
keys_to "$dlg" Tab space
wait_for '[ -s "$TORVIC_STATE_FILE.errors" ]' || fail "no error list shown"
sleep 0.5
grep -q '^int c = 3;' "$src" && fail "bad.c was not saved before the compile"
grep -q "bad.c:3:1: error: stray '@'" "$TORVIC_STATE_FILE.errors" ||
  fail "error list: $(cat "$TORVIC_STATE_FILE.errors")"

# A click on the line number 3 of gcc's message, then a letter typed there and saved.
read -r left top row_height cell < "$TORVIC_STATE_FILE.errors"
row=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | grep -n "bad.c:3:1: error" | head -1 | cut -d: -f1)
line=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | sed -n "${row}p")
prefix=${line%%bad.c:3:*}
column=$(( ${#prefix} + 7 ))  # the "3" after "bad.c:"
x=$((left + (column - 1) * cell + cell / 2))
y=$((top + (row - 1) * row_height + row_height / 2))
timeout 5 xdotool mousemove "$x" "$y" click 1
sleep 0.5
keys_to "$main" Z ctrl+s
wait_for "sed -n 3p '$src' | grep -q '^Z@int c = 3;'" ||
  fail "the caret was not put on line 3: $(od -c "$src" | head -4)"

# Run 2: the filter step with a path that names no file passes silently.
: >"$dialogs"
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space \
  Tab Tab Tab Tab Tab Tab space
wait_for '[ "$(runs)" -eq 2 ]' 20 || fail "the compile step did not run after a missing filter"
# The dialog log lists every dialog shown: here only the compile dialog itself.
grep -qv '^コンパイル（' "$dialogs" && fail "a missing filter was reported: $(cat "$dialogs")"
keys_to "$dlg" Tab space
sleep 0.5

# Run 3: a filter whose interpreter does not exist is reported, and the compile still runs.
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
timeout 10 xdotool type --delay 30 "$badfilter"
keys_to "$dlg" Tab Tab Tab Tab Tab space
wait_for "grep -q '実行できません' '$dialogs'" 20 || fail "the filter that cannot start was not reported"
grep -qF "$badfilter" "$dialogs" || fail "the report does not name the filter: $(cat "$dialogs")"
timeout 5 xdotool key --clearmodifiers Return
wait_for '[ "$(runs)" -eq 3 ]' 20 || fail "the compile step did not run after the filter failed"
keys_to "$dlg" Tab space
sleep 0.3

# Run 4: gcc in a UTF-8 locale, with ソース.c handed to the editor first.
(timeout 20 "$TORVIC" "$src2" >>"$WORK/torvic.log" 2>&1) || true
wait_for "has_doc '$src2'" || fail "ソース.c not open: $(cat "$TORVIC_STATE_FILE")"
touch "$proj/utf8.flag"
dlg=$(open_compile)
# Filter 2 unchecked again, then "実行".
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space \
  Tab Tab Tab Tab Tab Tab space
wait_for '[ "$(runs)" -eq 4 ]' 20 || fail "the compile step did not run in the UTF-8 locale"
keys_to "$dlg" Tab space
# The row in Shift-JIS: ソース.c:3:1: then gcc's words with its quotes as ‘@’ (81 65 40 81 66).
sjis_name=$(printf '\x83\x5c\x81\x5b\x83\x58.c:3:1: ')
sjis_quoted=$(printf '\x81\x65@\x81\x66')
export LC_ALL=C
wait_for "grep -qF '$sjis_name' '$TORVIC_STATE_FILE.errors'" ||
  fail "no Shift-JIS row for ソース.c: $(od -c "$TORVIC_STATE_FILE.errors" | head -8)"
row=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | grep -nF "$sjis_name" | head -1 | cut -d: -f1)
line=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | sed -n "${row}p")
case "$line" in
  "$sjis_name"*"$sjis_quoted"*) ;;
  *) fail "gcc's row is not in Shift-JIS: $(printf '%s' "$line" | od -c | head -4)" ;;
esac
grep -qF "$(printf '/* \x83\x5c */')" "$TORVIC_STATE_FILE.errors" ||
  fail "the quoted source line lost its bytes: $(od -c "$TORVIC_STATE_FILE.errors" | head -12)"
[ -n "${E2E_SCREENSHOT:-}" ] && import -window root "${E2E_SCREENSHOT%.png}-utf8.png"
# A click on the 3 after "ソース.c:" (6 bytes, then ".c:").
read -r left top row_height cell < "$TORVIC_STATE_FILE.errors"
x=$((left + (10 - 1) * cell + cell / 2))
y=$((top + (row - 1) * row_height + row_height / 2))
timeout 5 xdotool mousemove "$x" "$y" click 1
sleep 0.5
keys_to "$main" Z ctrl+s
wait_for "sed -n 3p '$src2' | grep -q '^Z@int c = 3;'" ||
  fail "the click did not reach line 3 of ソース.c: $(od -c "$src2" | head -4)"
grep -qF "$(printf '/* \x83\x5c */')" "$src2" || fail "ソース.c lost its Shift-JIS bytes"

# Run 5: m.cs and m.c both open, m.c edited. Step 1 saves m.c; filter 1 must not then write
# m.cs's copy over it: the run stops with a message naming m.c, and nothing is compiled.
printf 'int m; // cs\r\n' >"$proj/m.cs"
printf 'int m; /* c */\r\n' >"$proj/m.c"
for f in m.cs m.c; do
  (timeout 20 "$TORVIC" "$proj/$f" >>"$WORK/torvic.log" 2>&1) || true
  wait_for "has_doc '$proj/$f'" || fail "$f not open: $(cat "$TORVIC_STATE_FILE")"
done
sleep 0.5
keys_to "$main" Q
: >"$dialogs"
dlg=$(open_compile)
# Seven fields back from "実行" is the comment filter's check box; checked, it enables the
# box after it, so eight forward is "実行" again.
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space \
  Tab Tab Tab Tab Tab Tab Tab Tab space
wait_for "grep -q 'コメントを変換できません' '$dialogs'" 20 ||
  fail "no refusal of the copy over m.c: $(cat "$dialogs")"
grep -qF "$proj/m.c" "$dialogs" || fail "the refusal does not name m.c: $(cat "$dialogs")"
timeout 5 xdotool key --clearmodifiers Return
sleep 0.5
[ "$(runs)" -eq 4 ] || fail "the compile step ran after the refused copy"
grep -q '^Qint m; /\* c \*/' "$proj/m.c" || fail "m.c is not the saved edit: $(od -c "$proj/m.c" | head -3)"
keys_to "$dlg" Tab space

# Run 6: テスト.c, not open. Eight fields back from "実行" (the box after it still enabled)
# the comment filter is unchecked again, which disables that box: seven forward is "実行".
touch "$proj/sjis.flag"
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space \
  Tab Tab Tab Tab Tab Tab Tab space
wait_for '[ "$(runs)" -eq 5 ]' 20 || fail "the compile step did not run for テスト.c: $(cat "$dialogs")"
keys_to "$dlg" Tab space
in_function=$(printf '%s: In function \x81\x65main\x81\x66:' "$sjis_c")
wait_for "grep -qF '$in_function' '$TORVIC_STATE_FILE.errors'" ||
  fail "the In function row is not in Shift-JIS: $(od -c "$TORVIC_STATE_FILE.errors" | head -8)"
row=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | grep -nF "$sjis_c:4:16:" | head -1 | cut -d: -f1)
[ -n "$row" ] || fail "no row for line 4: $(od -c "$TORVIC_STATE_FILE.errors" | head -12)"
# A click on the 4 after "テスト.c:" (6 bytes, then ".c:").
read -r left top row_height cell < "$TORVIC_STATE_FILE.errors"
x=$((left + (10 - 1) * cell + cell / 2))
y=$((top + (row - 1) * row_height + row_height / 2))
timeout 5 xdotool mousemove "$x" "$y" click 1
wait_for "has_doc '$proj/$sjis_c'" || fail "テスト.c did not open: $(cat "$TORVIC_STATE_FILE")"
sleep 0.5
[ -z "$(timeout 2 xdotool search --onlyvisible --name '^ファイルを開く$' 2>/dev/null)" ] ||
  fail "the browser came up for a file that is there"
keys_to "$main" Z ctrl+s
wait_for "sed -n 4p '$proj/$sjis_c' | grep -q \"\$(printf '^\treturn Zy;')\"" ||
  fail "the caret was not put on gcc's column: $(od -c "$proj/$sjis_c" | head -6)"
[ -n "${E2E_SCREENSHOT:-}" ] && import -window root "$E2E_SCREENSHOT"
echo "PASS: compile with gcc, error list click, filter passed over and reported, gcc in UTF-8, no copy over an open m.c, a Shift-JIS name's rows converted and its file opened at gcc's column"

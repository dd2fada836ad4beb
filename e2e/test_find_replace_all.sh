#!/usr/bin/env bash
# Finding through all open files from the find dialog, stepping down across the documents to
# the all-files message, then replacing in all files with 置き換え at every confirmation and
# saving them all: each file holds exactly the expected bytes, and both histories are kept.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
# "foo" as a whole word and in its case only; ア (0x83 0x41) ends in a byte that looks like a
# letter but does not keep the word after it from matching.
a=$(write_file a.c $'int foo;\r\nfoobar(foo);\r\n')
b=$(write_file b.c $'/* \x83\x41foo */\r\nFOO foo_x\r\n')
c=$(write_file c.c $'char *foo = "foo";\r\n')
start_torvic "$a" "$b" "$c"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 3 ]' || fail "documents did not open"
sleep 0.5

visible() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
# The dialog whose title matches $1, which must come up.
dialog() {
  local wid
  wid=$(window_id "$1")
  [ -n "$wid" ] || fail "no window matching '$1'"
  echo "$wid"
}
all_searched='^検索$'

# The find dialog opens for the active document, c.c; "開いている全ファイル" is the third
# box after the search field.
keys_to "$main" ctrl+f
find=$(dialog '^検索->.*/c\.c$')
timeout 5 xdotool type --delay 50 foo
keys_to "$find" Tab Tab Tab space Return
sleep 0.5
[ -z "$(visible '^検索->')" ] || fail "the find dialog stayed open"

# c.c: columns 7 (found by the dialog) and 14; then a.c (least recently active): lines 1
# and 2; then b.c: line 1; the fifth step is back at c.c.
for step in 1 2 3 4; do
  keys_to "$main" alt+s b
  [ -z "$(visible "$all_searched")" ] || fail "all-files message after only $step down steps"
done
keys_to "$main" alt+s b
message=$(window_id "$all_searched")
[ -n "$message" ] || fail "no all-files message after the last match"
keys_to "$message" Return

# Replace in all files. The match last found in c.c is the preset, so the replacement field
# has the focus.
keys_to "$main" ctrl+r
replace=$(dialog '^置換->.*/c\.c$')
timeout 5 xdotool type --delay 50 bar
keys_to "$replace" Tab Tab Tab space Return
for n in 1 2 3 4 5; do
  confirm=$(window_id '^置換->')
  [ -n "$confirm" ] || fail "confirmation $n did not come up"
  keys_to "$confirm" Return
done
message=$(window_id "$all_searched")
[ -n "$message" ] || fail "no all-files message after replacing"
keys_to "$message" Return
[ -z "$(visible '^置換->')" ] || fail "a confirmation is still open"

keys_to "$main" alt+f v
expect_bytes() {
  printf '%s' "$2" >"$WORK/expected"
  wait_for "cmp -s '$1' '$WORK/expected'" 10 || fail "$(basename "$1") holds: $(od -c "$1" | head -3)"
}
expect_bytes "$a" $'int bar;\r\nfoobar(bar);\r\n'
expect_bytes "$b" $'/* \x83\x41bar */\r\nFOO foo_x\r\n'
expect_bytes "$c" $'char *bar = "bar";\r\n'
history="$XDG_DATA_HOME/TorviC-LT"
cmp -s "$history/find.txt" <(printf 'foo\r\n') || fail "find.txt: $(od -c "$history/find.txt" 2>&1 | head -2)"
cmp -s "$history/replase.txt" <(printf 'bar\r\n') || fail "replase.txt: $(od -c "$history/replase.txt" 2>&1 | head -2)"
echo "PASS: all-files find and replace across three documents"

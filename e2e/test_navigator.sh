#!/usr/bin/env bash
# The navigator: shown by its tool button, filled by a find through all open files with
# "リストを作成", which brings its tab forward and lists only the files that hold a hit; a
# click on a hit row of the last file makes it active with the caret on that line (a typed
# character and a save show where); then 検索、呼び出しリスト作成 on a called name lists every
# line of every document that mentions it; closing a document takes its rows away.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int foo(int x) { return x; }\r\nint y = 1;\r\n  foo(2);\r\n')
b=$(write_file b.c $'/* no match here */\r\nint bar;\r\n')
c=$(write_file c.c $'int main(void)\r\n{\r\n\treturn foo(1);\r\n}\r\n')
start_torvic "$a" "$b" "$c"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 3 ]' || fail "documents did not open"
nav="$TORVIC_STATE_FILE.nav"
# Room for the whole tool bar, so that the navigator's button is on it.
xdotool windowmove "$main" 0 0
xdotool windowsize "$main" 1200 900
wait_for "awk '\$1==\"show\" && \$2 < 1200 {f=1} END {exit !f}' '$nav'" || fail "no tool button in $(head -2 "$nav")"
sleep 0.5
read -r x y < <(awk '$1=="show"{print $2, $3}' "$nav")
xdotool mousemove "$x" "$y" click 1
wait_for "grep -q '^tabs ' '$nav'" || fail "the navigator did not show"

# The file list shows the three documents.
grep -q '^files 3 ' "$nav" || fail "file list: $(sed -n '/^files/,$p' "$nav")"

# Find "foo" through all files into the list: c.c (active) first, then a.c; b.c holds no
# hit and gets no row. The list's tab comes forward by itself.
grep -q '^sheet tree$' "$nav" || fail "the navigator did not start on the tree: $(grep '^sheet' "$nav")"
keys_to "$main" ctrl+f
find=$(window_id '^検索->.*/c\.c$')
[ -n "$find" ] || fail "no find dialog"
timeout 5 xdotool type --delay 50 foo
keys_to "$find" Tab Tab Tab space Tab space Return
wait_for "grep -q '^search 5 ' '$nav'" || fail "search list: $(sed -n '/^search/,/^files/p' "$nav")"
grep -q '^sheet search$' "$nav" || fail "the search list's tab is not shown: $(grep '^sheet' "$nav")"
rows=$(sed -n '/^search /,/^files /p' "$nav" | sed '1d;$d')
expected="   $c
      [   3]return foo(1);
   $a
      [   1]int foo(int x) { return x; }
      [   3]foo(2);"
[ "$rows" = "$expected" ] || fail "search rows: $rows"

# Click the hit row of line 3 of a.c (row 4).
read -r top ox oy h w < <(awk '$1=="search"{print $3, $4, $5, $6, $7}' "$nav")
xdotool mousemove $((ox + 8 * w)) $((oy + (4 - top) * h + h / 2)) click 1
wait_for "grep -qx -- '- $a' '$TORVIC_STATE_FILE'" || fail "no state"
sleep 0.5
keys_to "$main" Z ctrl+s
printf 'int foo(int x) { return x; }\r\nint y = 1;\r\nZ  foo(2);\r\n' >"$WORK/expected"
wait_for "cmp -s '$a' '$WORK/expected'" || fail "a.c holds: $(od -c "$a" | tail -4)"

# 検索、呼び出しリスト作成 with the caret on "foo" of line 3 (after "Z  "): the list gets
# every line that mentions it.
keys_to "$main" Right Right
read -r px py ph pw < <(awk '{print $1, $2, $3, $4}' "$TORVIC_STATE_FILE.pane")
line=2
xdotool mousemove $((px + 4 * pw)) $((py + line * ph + ph / 2)) click 3
sleep 0.5
timeout 5 xdotool key Up
sleep 0.3
timeout 5 xdotool key Return
find=$(window_id '^検索->.*/a\.c$')
[ -n "$find" ] || fail "MakeSList did not open the find dialog"
keys_to "$find" Return
wait_for "grep -q '^search 5 ' '$nav' && sed -n '/^search /,/^files /p' '$nav' | head -2 | grep -q a.c" ||
  fail "MakeSList list: $(sed -n '/^search/,/^files/p' "$nav")"
rows=$(sed -n '/^search /,/^files /p' "$nav" | sed '1d;$d')
expected="   $a
      [   1]int foo(int x) { return x; }
      [   3]Z  foo(2);
   $c
      [   3]return foo(1);"
[ "$rows" = "$expected" ] || fail "MakeSList rows: $rows"

# Closing a.c (active, saved) takes its rows out of the list.
keys_to "$main" alt+f c
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "a.c did not close"
wait_for "grep -q '^search 2 ' '$nav'" || fail "closed document's rows: $(sed -n '/^search/,/^files/p' "$nav")"
rows=$(sed -n '/^search /,/^files /p' "$nav" | sed '1d;$d')
expected="   $c
      [   3]return foo(1);"
[ "$rows" = "$expected" ] || fail "rows after closing a.c: $rows"
echo "PASS: the navigator's search list from a find and from MakeSList, a click to a line, a close"

#!/usr/bin/env bash
# Find and replace on matches below the first screen: a 300-line file with matches on lines
# 5, 150 and 290. A find from line 200 leaves the match on line 290 selected; replacing in
# one document and then through all open documents, each match confirmed, replaces every one.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
content=""
for i in $(seq 1 300); do
  case $i in
    5) line="    make_active(tsk);" ;;
    150) line=$'/* \x83\x41 */ make_active(tsk);' ;;
    290) line="    make_active(tsk); /* last */" ;;
    *) line="    x = $i;" ;;
  esac
  content+="$line"$'\r\n'
done
a=$(write_file a.c "$content")
b=$(write_file b.c "$content")
expected=${content//make_active(/make_active_tsk(}
start_torvic "$a" "$b+200"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "documents did not open"
sleep 0.5
visible() { timeout 5 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
caret() { cat "$TORVIC_STATE_FILE.caret" 2>/dev/null; }

# From line 200 the find goes down to line 290, three screens below the first.
keys_to "$main" ctrl+f
find=$(window_id '^検索->.*/b\.c$')
[ -n "$find" ] || fail "the find dialog did not come up"
keys_to "$find" ctrl+a
timeout 5 xdotool type --delay 40 make_active
keys_to "$find" Return
wait_for '[[ "$(caret)" == *"selection 290 5 290 16 "* ]]' 5 ||
  fail "the match on line 290 is not selected: $(caret)"

# One document: every confirmation replaces the match it shows. ワード検索 is on and the
# replacement starts at the top unless told otherwise.
keys_to "$main" ctrl+Home ctrl+r
replace=$(window_id '^置換->.*/b\.c$')
[ -n "$replace" ] || fail "the replace dialog did not come up"
keys_to "$replace" ctrl+a
timeout 5 xdotool type --delay 40 make_active
keys_to "$replace" Tab ctrl+a
timeout 5 xdotool type --delay 40 make_active_tsk
keys_to "$replace" Return
for n in 1 2 3; do
  confirm=$(window_id '^置換->')
  [ -n "$confirm" ] || fail "confirmation $n did not come up"
  keys_to "$confirm" Return
done
done_message=$(window_id '^置換$')
[ -n "$done_message" ] || fail "no message at the end of the document"
keys_to "$done_message" Return
keys_to "$main" ctrl+s
wait_for "cmp -s '$b' <(printf '%s' \"\$expected\")" 10 ||
  fail "b.c after replacing: $(grep -n make_active "$b" | head -5)"

# All open documents: b.c holds no whole word left, a.c is searched from its top.
keys_to "$main" ctrl+Home ctrl+r
replace=$(window_id '^置換->.*/b\.c$')
[ -n "$replace" ] || fail "the replace dialog did not come up again"
keys_to "$replace" ctrl+a
timeout 5 xdotool type --delay 40 make_active
keys_to "$replace" Tab ctrl+a
timeout 5 xdotool type --delay 40 make_active_tsk
keys_to "$replace" Tab Tab Tab space Return
for n in 1 2 3; do
  confirm=$(window_id '^置換->.*/a\.c$')
  [ -n "$confirm" ] || fail "confirmation $n in a.c did not come up"
  keys_to "$confirm" Return
done
message=$(window_id '^検索$')
[ -n "$message" ] || fail "no all-files message after replacing"
keys_to "$message" Return
keys_to "$main" alt+f v
wait_for "cmp -s '$a' <(printf '%s' \"\$expected\")" 10 ||
  fail "a.c after replacing: $(grep -n make_active "$a" | head -5)"
echo "PASS: every match below the first screen found selected and replaced"

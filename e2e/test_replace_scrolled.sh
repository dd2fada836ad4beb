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
open_editor "$a" "$b+200"

# From line 200 the find goes down to line 290, three screens below the first.
keys_to "$main" ctrl+f
find=$(window_id '^検索->.*/b\.c$')
[ -n "$find" ] || fail "the find dialog did not come up"
keys_to "$find" ctrl+a
typed make_active
keys_to "$find" Return
wait_for '[[ "$(caret)" == *"selection 290 5 290 16 "* ]]' 5 ||
  fail "the match on line 290 is not selected: $(caret)"

# Ctrl+R at the top of b.c, make_active to make_active_tsk, the keys after the replacement
# field ($@, then Return), and Return at each of the three confirmations, whose title
# matches $1. ワード検索 is on and the replacement starts at the top unless told otherwise.
replace_three() {
  local confirm_title=$1 n
  shift
  keys_to "$main" ctrl+Home ctrl+r
  replace=$(window_id '^置換->.*/b\.c$')
  [ -n "$replace" ] || fail "the replace dialog did not come up"
  keys_to "$replace" ctrl+a
  typed make_active
  keys_to "$replace" Tab ctrl+a
  typed make_active_tsk
  keys_to "$replace" "$@" Return
  for n in 1 2 3; do
    confirm=$(window_id "$confirm_title")
    [ -n "$confirm" ] || fail "confirmation $n ($confirm_title) did not come up"
    keys_to "$confirm" Return
  done
}
# Return to the message titled $1, which must come up.
answer() {
  local message
  message=$(window_id "$1")
  [ -n "$message" ] || fail "no message '$1'"
  keys_to "$message" Return
}

# One document: every confirmation replaces the match it shows.
replace_three '^置換->'
answer '^置換$'
keys_to "$main" ctrl+s
wait_for "cmp -s '$b' <(printf '%s' \"\$expected\")" 10 ||
  fail "b.c after replacing: $(grep -n make_active "$b" | head -5)"

# All open documents (the third box after the field): b.c holds no whole word left, a.c is
# searched from its top.
replace_three '^置換->.*/a\.c$' Tab Tab Tab space
answer '^検索$'
keys_to "$main" alt+f v
wait_for "cmp -s '$a' <(printf '%s' \"\$expected\")" 10 ||
  fail "a.c after replacing: $(grep -n make_active "$a" | head -5)"
echo "PASS: every match below the first screen found selected and replaced"

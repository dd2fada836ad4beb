#!/usr/bin/env bash
# Ctrl+Down after "cou" on a new line opens on the function tab, where the word's candidate
# is, and Enter: the function's name and parameters replace the typed word, and the saved
# file holds them. The function is
# defined three screens above, so that Ctrl+I on the completed call scrolls up to it and
# Ctrl+U back down; then one Ctrl+Z takes the completion back and leaves the typed word.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
head=$'static int count_items(struct list *l, int max)\r\n{\r\n    return max;\r\n}\r\n'
filler=""
for i in $(seq 1 200); do filler+="/* $i */"$'\r\n'; done
a=$(write_file a.c "$head$filler")
open_editor "$a"
compl="$TORVIC_STATE_FILE.compl"

keys_to "$main" ctrl+End
timeout 10 xdotool type --delay 80 'cou'
sleep 0.3
timeout 5 xdotool key --clearmodifiers ctrl+Down
wait_for "grep -q '^open' '$compl'" || fail "the pop-up did not open: $(cat "$compl" 2>/dev/null)"
grep -qxF 'open 0 count_items(struct list *l, int max)' "$compl" ||
  fail "the pop-up did not open on the function tab with count_items: $(cat "$compl")"
timeout 5 xdotool key Return
wait_for "grep -q '^closed' '$compl'" || fail "Enter did not close the pop-up"
keys_to "$main" ctrl+s
wait_for "cmp -s '$a' <(printf '%s' \"\$head\$filler\"'count_items(struct list *l, int max)')" ||
  fail "the completed line was not saved: $(od -c "$a" | tail -4)"
keys_to "$main" Home ctrl+i
wait_for '[[ "$(caret)" == "caret 1 "* ]]' 5 || fail "Ctrl+I did not reach the definition: $(caret)"
keys_to "$main" ctrl+u
wait_for '[[ "$(caret)" == "caret 205 "* ]]' 5 || fail "Ctrl+U did not come back: $(caret)"
keys_to "$main" ctrl+z
sleep 0.3
keys_to "$main" ctrl+s
wait_for "cmp -s '$a' <(printf '%s' \"\$head\$filler\"'cou')" ||
  fail "one undo did not leave the typed word: $(od -c "$a" | tail -4)"
echo "PASS: completion of a function from the pop-up, undone in one step of its own"

#!/usr/bin/env bash
# A join by Delete, a pause, a typed blank and one ctrl+Z: the saved file is a state the
# document really had (the three lines, or the joined line), never a mixture.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'first\r\nsecond\r\nthird\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

keys_to "$main" End Delete
sleep 0.5
keys_to "$main" space ctrl+z ctrl+s
wait_for "cmp -s '$a' <(printf 'first\r\nsecond\r\nthird\r\n') ||
          cmp -s '$a' <(printf 'firstsecond\r\nthird\r\n')" 5 ||
  fail "one undo left text that never existed: $(od -c "$a" | head -3)"
echo "PASS: one undo after a join gives a state that existed"

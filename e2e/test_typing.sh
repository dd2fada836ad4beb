#!/usr/bin/env bash
# Typed ASCII and Japanese text is saved as CP932 bytes; one ctrl+Z takes the typed text of
# the line back and ctrl+S then writes the original bytes again.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\nint b;\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
timeout 10 xdotool type --delay 80 'abc日本'
sleep 0.5
keys_to "$main" ctrl+s
wait_for "cmp -s '$a' <(printf 'abc\x93\xfa\x96\x7bint a;\r\nint b;\r\n')" ||
  fail "typed text not saved as CP932: $(od -c "$a" | head -3)"

keys_to "$main" ctrl+z ctrl+s
wait_for "cmp -s '$a' <(printf 'int a;\r\nint b;\r\n')" ||
  fail "undo and save did not give the original bytes: $(od -c "$a" | head -3)"
echo "PASS: typing, saving and undoing"

#!/usr/bin/env bash
# Alt+letter and Super+letter type nothing: the file saved after them is unchanged. Alt+A
# opens the settings menu by its mnemonic; Escape closes it again.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
original=$'int a;\r\nint b;\r\n'
a=$(write_file a.c "$original")
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

keys_to "$main" End alt+b alt+k alt+1 super+a super+k alt+a Escape Escape ctrl+s
sleep 0.5
cmp -s "$a" <(printf '%s' "$original") || fail "letters were typed: $(od -c "$a" | head -3)"
# The same keys without the modifier do type.
keys_to "$main" b ctrl+s
wait_for "cmp -s '$a' <(printf 'int a;b\r\nint b;\r\n')" 5 || fail "plain typing: $(od -c "$a" | head -3)"
echo "PASS: Alt and Super combinations type nothing"

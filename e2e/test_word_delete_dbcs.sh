#!/usr/bin/env bash
# ctrl+BackSpace after "テストcount" deletes the word and stops before ト, whose trail byte
# is the letter "g": no broken double-byte character is saved.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'\x83\x65\x83\x58\x83\x67count\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

keys_to "$main" End ctrl+BackSpace ctrl+s
wait_for "! grep -q count '$a'" 5 || fail "nothing was deleted: $(od -An -tx1 "$a")"
broken=$(dbcs_intact "$a") || fail "$broken: $(od -An -tx1 "$a")"
cmp -s "$a" <(printf '\x83\x65\x83\x58\x83\x67\r\n') || fail "unexpected text: $(od -An -tx1 "$a")"
echo "PASS: ctrl+BackSpace stops at a double-byte character"

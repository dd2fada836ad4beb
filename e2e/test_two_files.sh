#!/usr/bin/env bash
# Starting with two files gives two documents.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\n')
b=$(write_file b.h $'int b;\r\n')
start_torvic "$a" "$b"
window_id '^TorviC-LT$' >/dev/null || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "expected 2 documents, state: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
has_doc "$a" && has_doc "$b" || fail "wrong documents: $(cat "$TORVIC_STATE_FILE")"
echo "PASS: two files give two documents"

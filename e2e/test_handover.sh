#!/usr/bin/env bash
# A second start hands its file to the running copy and exits with 1; a copy killed without
# closing its server does not block the next start.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\n')
b=$(write_file b.c $'int b;\r\n')
c=$(write_file c.c $'int c;\r\n')
start_torvic "$a" "$b"
window_id '^TorviC-LT$' >/dev/null || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "first copy did not open its files"
rc=0
(cd "$WORK/files" && timeout 10 "$TORVIC" c.c >>"$WORK/torvic.log" 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "second start exited with $rc, expected 1"
wait_for 'has_doc "$c"' || fail "first copy does not show the third document: $(cat "$TORVIC_STATE_FILE")"
[ "$(doc_count)" -eq 3 ] || fail "expected 3 documents"

editor=$(pgrep -P "$TORVIC_PID")   # the editor under its time limit
[ -n "$editor" ] || fail "no editor process"
kill -9 "$editor"
wait "$TORVIC_PID" 2>/dev/null
[ -S "$TMPDIR/$(ls "$TMPDIR" | grep HaldeCEditer | head -1)" ] || fail "the killed copy left no server name behind"
rm -f "$TORVIC_STATE_FILE"
d=$(write_file d.c $'int d;\r\n')
start_torvic "$d"
wait_for 'has_doc "$d"' || fail "a stale server blocked the next start"
kill -0 "$TORVIC_PID" 2>/dev/null || fail "the next start did not stay running"
echo "PASS: hand-over to the running copy, stale server taken over"

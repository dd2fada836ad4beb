#!/usr/bin/env bash
# A second start hands its files to the running copy, every name whole, and exits with 1; a
# copy that does not confirm them is reported; a copy killed without closing its server does
# not block the next start; a server name taken in the shared temporary folder (by another
# user) is not the editor's.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
squatter="$TMPDIR/HaldeCEditer$(id -u)"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(1)
while True: c, _ = s.accept(); c.recv(65536); c.send(b"\x06"); time.sleep(30)' "$squatter" &
PIDS+=($!)
wait_for '[ -S "$squatter" ]' || fail "the squatting server did not start"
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

# A.c beside the open a.c is another file; 200 long names from a deep folder go over with it.
upper=$(write_file A.c $'int A;\r\n')
deep="$WORK/files/$(printf 'd%.0s' {1..60})/$(printf 'e%.0s' {1..60})/$(printf 'f%.0s' {1..60})"
mkdir -p "$deep"
long=$(printf 'n%.0s' {1..150})
for i in $(seq 1 200); do printf 'int v%d;\r\n' "$i" >"$deep/${long}_$i.c"; done
rc=0
(cd "$deep" && timeout 20 "$TORVIC" "$upper" *.c >>"$WORK/torvic.log" 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "second start with 201 files exited with $rc, expected 1"
wait_for '[ "$(doc_count)" -eq 204 ]' 40 || fail "expected 204 documents, have $(doc_count)"
has_doc "$upper" || fail "A.c did not open beside a.c"
for i in $(seq 1 200); do has_doc "$deep/${long}_$i.c" || fail "file $i did not arrive whole"; done

editor=$(pgrep -P "$TORVIC_PID")   # the editor under its time limit
[ -n "$editor" ] || fail "no editor process"
kill -9 "$editor"
wait "$TORVIC_PID" 2>/dev/null
socket="$XDG_RUNTIME_DIR/HaldeCEditer$(id -u)"
[ -S "$socket" ] || fail "the killed copy left no server name behind in \$XDG_RUNTIME_DIR"

# A copy that takes the connection but never confirms: the start says so, and its status too.
rm -f "$socket"
python3 -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); s.listen(1)
c, _ = s.accept(); c.recv(65536); time.sleep(30)' "$socket" &
mute=$!
PIDS+=("$mute")
wait_for '[ -S "$socket" ]' || fail "the silent server did not start"
rc=0
out=$(cd "$WORK/files" && timeout 30 "$TORVIC" c.c 2>&1) || rc=$?
kill "$mute"
[ "$rc" -eq 2 ] || fail "an unconfirmed hand-over exited with $rc, expected 2"
grep -q "did not confirm" <<<"$out" || fail "an unconfirmed hand-over said nothing: $out"
rm -f "$TORVIC_STATE_FILE"
d=$(write_file d.c $'int d;\r\n')
start_torvic "$d"
wait_for 'has_doc "$d"' || fail "a stale server blocked the next start"
kill -0 "$TORVIC_PID" 2>/dev/null || fail "the next start did not stay running"
echo "PASS: a name taken in the temporary folder ignored, hand-over of 201 long names to the running copy, an unconfirmed one reported, stale server taken over"

#!/usr/bin/env bash
# A second start hands its files to the running copy, every name whole, and exits with 1; a
# copy that does not confirm them is reported; a copy killed without closing its server does
# not block the next start; a server name taken in the shared temporary folder (by another
# user) is not the editor's; nothing goes to a server of another user, and without a runtime
# folder the socket lies in a folder of the user's own, refused when it is another user's.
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
kill "$TORVIC_PID"
wait "$TORVIC_PID" 2>/dev/null
rm -f "$socket"

# Starts another copy with state file $1 and log $2, without XDG_RUNTIME_DIR when $3 is
# "unset", on the files after them.
start_copy() {
  local state=$1 log=$2 runtime=()
  [ "$3" = unset ] && runtime=(-u XDG_RUNTIME_DIR)
  shift 3
  env "${runtime[@]}" TORVIC_STATE_FILE="$state" timeout 60 "$TORVIC" "$@" >>"$log" 2>&1 &
  COPY_PID=$!
  PIDS+=("$COPY_PID")
}
# A server that records in $2 how many bytes it was sent, listening on $1 as user $3 (it
# binds first, as root).
listen_as() {
  python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX); s.bind(sys.argv[1]); os.setuid(int(sys.argv[2])); s.listen(1)
c, _ = s.accept(); got = 0
while True:
    b = c.recv(65536)
    if not b: break
    got += len(b); c.send(b"\x06")
print(got)' "$1" "$3" >"$2" &
  PIDS+=($!)
  LISTENING=$1
  wait_for '[ -S "$LISTENING" ]' || fail "the server on $1 did not start"
}
nobody=65534

# A server of another user on the runtime folder's name gets nothing; the start runs alone.
listen_as "$socket" "$WORK/got1" "$nobody"
e=$(write_file e.c $'int e;\r\n')
start_copy "$WORK/state-e" "$WORK/e.log" keep "$e"
wait_for 'grep -qxF -- "- $e" "$WORK/state-e" 2>/dev/null' || fail "the start beside another user's server opened nothing: $(cat "$WORK/e.log")"
grep -q "runs as another user" "$WORK/e.log" || fail "the start did not say why it runs alone: $(cat "$WORK/e.log")"
wait_for '[ -s "$WORK/got1" ]' || fail "the other user's server heard nothing at all"
[ "$(cat "$WORK/got1")" = 0 ] || fail "another user's server was sent $(cat "$WORK/got1") bytes"
kill "$COPY_PID"

# Without XDG_RUNTIME_DIR the socket lies in a folder of the user's own in the temporary
# folder; one that belongs to another user is refused, with the server inside it.
private="$TMPDIR/TorviC-$(id -u)"
mkdir -m 700 "$private"
chown "$nobody" "$private"
listen_as "$private/HaldeCEditer$(id -u)" "$WORK/got2" 0
f=$(write_file f.c $'int f;\r\n')
start_copy "$WORK/state-f" "$WORK/f.log" unset "$f"
wait_for 'grep -qxF -- "- $f" "$WORK/state-f" 2>/dev/null' || fail "the start beside a foreign folder opened nothing: $(cat "$WORK/f.log")"
grep -q "belongs to another user" "$WORK/f.log" || fail "the refused folder was not reported: $(cat "$WORK/f.log")"
[ ! -s "$WORK/got2" ] || fail "the server in another user's folder was sent $(cat "$WORK/got2") bytes"
kill "$COPY_PID"

# A missing folder is made, 0700, and the hand-over goes through it.
rm -rf "$private"
g=$(write_file g.c $'int g;\r\n')
start_copy "$WORK/state-g" "$WORK/g.log" unset "$g"
wait_for 'grep -qxF -- "- $g" "$WORK/state-g" 2>/dev/null' || fail "the start with a private folder opened nothing: $(cat "$WORK/g.log")"
wait_for '[ -S "$private/HaldeCEditer$(id -u)" ]' || fail "no socket in the private folder"
[ "$(stat -c %a "$private")" = 700 ] || fail "the private folder has mode $(stat -c %a "$private")"
write_file h.c $'int h;\r\n' >/dev/null
rc=0
(cd "$WORK/files" && env -u XDG_RUNTIME_DIR timeout 10 "$TORVIC" h.c >>"$WORK/torvic.log" 2>&1) || rc=$?
[ "$rc" -eq 1 ] || fail "a start handing over through the private folder exited with $rc"
wait_for 'grep -qxF -- "- $WORK/files/h.c" "$WORK/state-g"' || fail "the copy with the private folder did not take h.c"
echo "PASS: a name taken in the temporary folder ignored, hand-over of 201 long names to the running copy, an unconfirmed one reported, stale server taken over, nothing sent to another user's server or through another user's folder, a private folder made and used"

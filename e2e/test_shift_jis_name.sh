#!/usr/bin/env bash
# A file named in Shift-JIS bytes (表示.c) keeps its name through editing, Ctrl+S, Save As
# with Enter on the proposed name, and two hand-overs of the same name to one window.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
name=$'\x95\x5c\x8e\xa6.c'
f=$(write_file "$name" $'int a;\r\n')
start_torvic "$f"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5
LC_ALL=C has_doc "$f" || fail "the caption lost the name's bytes: $(od -c "$TORVIC_STATE_FILE" | head -3)"

keys_to "$main" x ctrl+s
wait_for "cmp -s \"\$f\" <(printf 'xint a;\r\n')" || fail "Ctrl+S did not write the file: $(od -c "$f" | head -2)"

keys_to "$main" y alt+f a
dlg=$(window_id '名前をつけて保存') || fail "no Save As dialog"
[ -n "$dlg" ] || fail "no Save As dialog"
keys_to "$dlg" Return
wait_for 'grep -q "上書きしますか" "$TORVIC_STATE_FILE.dialogs"' || fail "no overwrite question: $(cat "$TORVIC_STATE_FILE.dialogs")"
q=$(window_id '名前をつけて保存') || fail "no overwrite question window"
keys_to "$q" Return
wait_for "cmp -s \"\$f\" <(printf 'xyint a;\r\n')" || fail "Save As did not write the file: $(od -c "$f" | head -2)"
[ "$(ls "$WORK/files" | LC_ALL=C grep -c $'\xef\xbf\xbd')" -eq 0 ] || fail "a file named with replacement bytes: $(ls "$WORK/files")"

for i in 1 2; do
  rc=0
  (cd "$WORK/files" && timeout 10 "$TORVIC" "$name" >>"$WORK/torvic.log" 2>&1) || rc=$?
  [ "$rc" -eq 1 ] || fail "hand-over $i exited with $rc, expected 1"
done
sleep 1
[ "$(doc_count)" -eq 1 ] || fail "the hand-overs opened another window: $(cat "$TORVIC_STATE_FILE")"
echo "PASS: a Shift-JIS file name kept through save, Save As and hand-over"

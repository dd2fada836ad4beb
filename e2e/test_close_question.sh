#!/usr/bin/env bash
# Closing a modified document asks "保存の確認"; キャンセル keeps it, 破棄 closes it without
# writing, 保存 writes it (with a backup) and closes it.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\n')
b=$(write_file b.c $'int b;\n')
start_torvic "$a" "$b"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "documents did not open"

# Save As, cancelled, leaves the active document marked modified.
mark_modified() {
  keys_to "$main" alt+f a
  local dlg
  dlg=$(window_id '名前をつけて保存') || fail "no Save As dialog"
  [ -n "$dlg" ] || fail "no Save As dialog"
  keys_to "$dlg" Escape
  wait_for "has_doc '$1' M" || fail "$1 not marked modified: $(cat "$TORVIC_STATE_FILE")"
}
# Closes the active document and answers the save confirmation with the keys given.
close_answering() {
  keys_to "$main" alt+f c
  local q
  q=$(window_id '保存の確認') || fail "no save confirmation"
  [ -n "$q" ] || fail "no save confirmation"
  keys_to "$q" "$@"
}

mark_modified "$b"
close_answering Escape                     # キャンセル (closing the question)
sleep 0.5
has_doc "$b" M || fail "キャンセル closed the document"
close_answering Tab space                  # 破棄
wait_for 'lacks_doc "$b"' || fail "破棄 did not close the document"
cmp -s "$b" <(printf 'int b;\n') || fail "破棄 wrote the file"
[ ! -e "$WORK/files/b.c.bak" ] || fail "破棄 made a backup"

mark_modified "$a"
close_answering Return                     # 保存
wait_for 'lacks_doc "$a"' || fail "保存 did not close the document"
[ -e "$WORK/files/a.c.bak" ] || fail "保存 made no backup"
# A file read with LF breaks only is written back with LF.
cmp -s "$a" <(printf 'int a;\n') || fail "保存 did not write the file: $(od -c "$a" | head -2)"
echo "PASS: the save confirmation's three answers"

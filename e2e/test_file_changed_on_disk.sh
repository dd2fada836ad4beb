#!/usr/bin/env bash
# A file another program changes under the running editor: the document coming to the front
# offers once to read it again (a modified one keeps its edits when told 無視); Ctrl+S asks
# before writing over it, and writes a removed file anew after saying so; reading again is
# undone by Ctrl+Z.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\n')
b=$(write_file b.c $'int b;\r\n')
start_torvic "$a" "$b"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "documents did not open"
dialogs="$TORVIC_STATE_FILE.dialogs"
touch "$dialogs"
changed=" は他のプログラムで変更されています。"
# The question when the window comes back; its default button is 無視, Tab reaches 再読込.
came_back=" は他のプログラムで変更されました。"

# Brings the open documents named to the front in turn, as a later start handing them over does.
bring_to_front() {
  local name rc
  for name in "$@"; do
    rc=0
    (cd "$WORK/files" && timeout 10 "$TORVIC" "$name" >>"$WORK/torvic.log" 2>&1) || rc=$?
    [ "$rc" -eq 1 ] || fail "the hand-over of $name exited with $rc"
    sleep 0.5
  done
}
# Waits for a dialog line with the text $1, then answers the dialog captioned $2 with the keys
# after it.
answer() {
  wait_for "grep -qF -- '$1' '$dialogs'" || fail "no dialog '$1': $(cat "$dialogs")"
  local w
  w=$(window_id "$2")
  [ -n "$w" ] || fail "no window '$2'"
  keys_to "$w" "${@:3}"
  wait_for "[ -z \"\$(xdotool search --onlyvisible --name '$2' 2>/dev/null)\" ]" 5 || fail "'$2' stayed open"
}
same() { cmp -s "$a" <(printf '%s\r\n' "$1"); }

# Unmodified: read again on 再読込, the typing then goes into the new text.
sleep 0.5
printf 'int new;\r\n' >"$a"
bring_to_front b.c a.c
answer "$a${came_back}" 'ファイルの変更' Tab space
keys_to "$main" x ctrl+s
wait_for "same 'xint new;'" || fail "not read again: $(od -c "$a" | head -2)"

# Modified: told once, however often the window comes back, and nothing is read.
keys_to "$main" y
printf 'int theirs;\r\n' >"$a"
bring_to_front b.c a.c
answer "$a${came_back}この文書の変更は保存されていません。" 'ファイルの変更' Escape
told=$(grep -c . "$dialogs")
bring_to_front b.c a.c
sleep 0.5
[ "$(grep -c . "$dialogs")" -eq "$told" ] || fail "told again: $(cat "$dialogs")"

# Ctrl+S asks; キャンセル keeps their file, OK writes ours.
keys_to "$main" ctrl+s
answer "$a${changed}上書きしますか？" '上書き保存' Escape
same 'int theirs;' || fail "キャンセル wrote the file: $(od -c "$a" | head -2)"
: >"$dialogs"
keys_to "$main" ctrl+s
answer "$a${changed}上書きしますか？" '上書き保存' Return
wait_for "same 'xyint new;'" || fail "OK did not write the file: $(od -c "$a" | head -2)"

# Removed: said so, then written anew.
keys_to "$main" z
rm "$a"
keys_to "$main" ctrl+s
answer "$a はディスクにありません。新しく保存します。" '上書き保存' Return
wait_for "same 'xyzint new;'" || fail "the removed file was not written anew"
# Changed by sed -i while the editor runs: coming back, the file is read again as one undo
# step. The typed q lands in the new text; two undos bring back the old text, saved over it.
sed -i 's/new/sed/' "$a"
: >"$dialogs"
bring_to_front b.c a.c
answer "$a${came_back}" 'ファイルの変更' Tab space
keys_to "$main" q ctrl+s
wait_for "same 'qxyzint sed;'" || fail "not read again after sed -i: $(od -c "$a" | head -2)"
keys_to "$main" ctrl+z ctrl+z ctrl+s
wait_for "same 'xyzint new;'" || fail "undo did not bring back the old text: $(od -c "$a" | head -2)"
echo "PASS: a file changed under the editor is read again (undoably), told of and never silently overwritten"

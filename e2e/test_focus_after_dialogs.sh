#!/usr/bin/env bash
# After a dialog or a message box closes, the keys go to the document again: a shortcut
# pressed straight after the line jump, the find dialog, a not-found message, the replace
# dialog and its confirmation opens its dialog, without a click or a window given the keyboard
# first, and no digit meant for a dialog reaches the text.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
content=""
for i in $(seq 1 100); do
  if [ "$i" -eq 40 ]; then content+="foo = $i;"$'\r\n'; else content+="x = $i;"$'\r\n'; fi
done
a=$(write_file a.c "$content")
open_editor "$a"
dialogs="$TORVIC_STATE_FILE.dialogs"
opened() { grep -c "^$1" "$dialogs" 2>/dev/null || true; }
# Presses the shortcut $1 and waits for dialog $2 to open for the $3rd time.
shortcut_opens() {
  press "$1"
  wait_for "[ \"\$(opened '$2')\" -ge $3 ]" 5 ||
    fail "$4: $1 opened no dialog; dialogs: $(cat "$dialogs" 2>/dev/null)"
  window_id "^$2" >/dev/null
  sleep 0.3
}

keys_to "$main" ctrl+j
window_id '^ジャンプ$' >/dev/null || fail "no line jump dialog"
typed 66
press Return
wait_for '[[ "$(caret)" == "caret 66 "* ]]' 5 || fail "the jump went nowhere: $(caret)"
shortcut_opens ctrl+j ジャンプ 2 "after the line jump"
typed 10
press Return
wait_for '[[ "$(caret)" == "caret 10 "* ]]' 5 || fail "the second jump went nowhere: $(caret)"

shortcut_opens ctrl+f '検索->' 1 "after the line jump"
press Escape
shortcut_opens ctrl+f '検索->' 2 "after the find dialog's Escape"
press ctrl+a
typed nomatch
press Return
wait_for "[ \"\$(opened '検索	')\" -ge 1 ]" 5 || fail "no not-found message: $(cat "$dialogs")"
window_id '^検索$' >/dev/null
sleep 0.3
press Return
shortcut_opens ctrl+j ジャンプ 3 "after the not-found message"
press Escape

shortcut_opens ctrl+r '置換->' 1 "after the line jump's Escape"
press Escape
shortcut_opens ctrl+r '置換->' 2 "after the replace dialog's Escape"
press ctrl+a
typed foo
press Tab ctrl+a
typed bar
press Return
window_id '^置換->.*a\.c$' >/dev/null || fail "no confirmation"
wait_for "[ \"\$(opened '置換->')\" -ge 3 ]" 5 || fail "no confirmation: $(cat "$dialogs")"
sleep 0.3
press Return
wait_for "[ \"\$(opened '置換	')\" -ge 1 ]" 5 || fail "no message after the last match: $(cat "$dialogs")"
window_id '^置換$' >/dev/null
sleep 0.3
press Return
shortcut_opens ctrl+j ジャンプ 4 "after the replace confirmation and its message"
typed 1
press Return
wait_for '[[ "$(caret)" == "caret 1 "* ]]' 5 || fail "the last jump went nowhere: $(caret)"

# The text got the replacement and the Z typed on line 1, and no digit.
press Z ctrl+s
expected="Z${content/foo = 40;/bar = 40;}"
wait_for "cmp -s '$a' <(printf '%s' \"\$expected\")" 10 ||
  fail "a.c holds: $(diff <(printf '%s' "$expected") "$a" | head -6)"
echo "PASS: a shortcut straight after each dialog and message box opens its dialog"

#!/usr/bin/env bash
# Files handed over while a modal dialog is open wait for it: the dialog stays on top with the
# keyboard, its replacement works on the document it was opened for, and the files open once
# it and the questions after it have closed.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int foo;\r\n')
b=$(write_file b.c $'int foo;\r\n')
open_editor "$a"
# Whether window $1 lies above window $2 (the screen's top-level windows, topmost first).
above() {
  local order
  order=$(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+' | tr -d ' ')
  [ "$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)" -lt \
    "$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)" ]
}

keys_to "$main" ctrl+r
replace=$(window_id '^置換->.*/a\.c$')
[ -n "$replace" ] || fail "no replace dialog"
rc=0
timeout 10 "$TORVIC" "$b" >>"$WORK/torvic.log" 2>&1 || rc=$?
[ "$rc" -eq 1 ] || fail "the hand-over exited with $rc, expected 1"
sleep 1
[ "$(doc_count)" -eq 1 ] || fail "b.c opened under the modal dialog: $(cat "$TORVIC_STATE_FILE")"
above "$replace" "$main" || fail "the replace dialog went behind the main window"
[ "$(xdotool getwindowfocus)" = "$replace" ] || fail "the replace dialog lost the keyboard"

# The dialog still takes the keys and replaces in a.c; b.c opens after the last question.
press ctrl+a
typed foo
press Tab ctrl+a
typed bar
press Return
confirm=$(window_id '^置換->.*/a\.c$')
[ -n "$confirm" ] || fail "no confirmation for a.c"
press Return
window_id '^置換$' >/dev/null || fail "no message after the last match"
sleep 0.3
[ "$(doc_count)" -eq 1 ] || fail "b.c opened under the message box"
press Return
wait_for 'has_doc "$b"' || fail "b.c did not open after the dialogs: $(cat "$TORVIC_STATE_FILE")"
keys_to "$main" alt+f v
wait_for "cmp -s '$a' <(printf 'int bar;\r\n')" || fail "a.c holds: $(od -c "$a" | head -2)"
cmp -s "$b" <(printf 'int foo;\r\n') || fail "b.c was changed: $(od -c "$b" | head -2)"
echo "PASS: files handed over under a modal dialog wait for it, which stays on top and works on its document"

#!/usr/bin/env bash
# The navigator without the mouse: Ctrl+Shift+T shows it with the keys in its list,
# Ctrl+Tab and Ctrl+Shift+Tab change its tab (the documents stay as they are), Enter on a row
# of the file list brings that document to the front and Escape gives the keys back to the
# document, where typing goes on; Ctrl+Shift+A changes the text size.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\n')
b=$(write_file b.c $'int b;\r\n')
open_editor "$a" "$b"
focus() { cat "$TORVIC_STATE_FILE.focus" 2>/dev/null; }
# Presses $1 and waits for the keys to go to $2.
keys_go() {
  press "$1"
  wait_for "[ \"\$(focus)\" = '$2' ]" 5 || fail "after $1 the keys go to \"$(focus)\", not \"$2\""
}

keys_to "$main" ctrl+End
wait_for "[ \"\$(focus)\" = 'text $b' ]" 5 || fail "the keys do not start in b.c: $(focus)"
keys_go ctrl+shift+t "navigator tree"
grep -q '^tabs ' "$TORVIC_STATE_FILE.nav" || fail "the navigator is not shown"
keys_go ctrl+Tab "navigator search"
keys_go ctrl+Tab "navigator files"
keys_go ctrl+Tab "navigator tree"
keys_go ctrl+shift+Tab "navigator files"
keys_go Escape "text $b"
keys_go ctrl+shift+t "navigator files"
# Down to a.c's row of the file list (the first Down takes the first row).
row=$(sed -n '/^files /,$p' "$TORVIC_STATE_FILE.nav" | sed 1d | grep -n ' a\.c ' | head -1 | cut -d: -f1)
[ -n "$row" ] || fail "a.c is not in the file list: $(sed -n '/^files /,$p' "$TORVIC_STATE_FILE.nav")"
for ((i = 0; i < row; i++)); do press Down; done
keys_go Return "text $a"
keys_go ctrl+shift+t "navigator files"
keys_go Escape "text $a"
press X ctrl+s
wait_for "cmp -s '$a' <(printf 'Xint a;\r\n')" 5 || fail "a.c holds: $(od -c "$a" | head -2)"
cmp -s "$b" <(printf 'int b;\r\n') || fail "b.c was changed: $(od -c "$b" | head -2)"

height() { awk '{print $3}' "$TORVIC_STATE_FILE.pane"; }
before=$(height)
press ctrl+shift+a
wait_for "[ \"\$(height)\" -lt $before ]" 10 || fail "ctrl+shift+a left the line height at $(height)"
echo "PASS: the navigator shown, its tabs changed and left with the keys alone; the text size by a key"

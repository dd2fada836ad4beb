#!/usr/bin/env bash
# "開く..." shows the file browser in the last folder, 125 files listed at once without a
# question; a file removed in a shell is gone from the list after F5; two files chosen and
# "開く" clicked open both as documents. TORVIC_E2E_SHOT=FILE keeps a screenshot of the browser.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
for n in a b c d e; do write_file "$n.c" "int $n;"$'\r\n' >/dev/null; done
for n in $(seq 100 219); do : >"$WORK/files/z$n.c"; done
# Without files and settings, the last folder is the one the editor starts in.
TORVIC=$(realpath "$TORVIC")
cd "$WORK/files"
start_torvic
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
sleep 0.5
keys_to "$main" ctrl+o
browser=$(window_id '^ファイルを開く$') || fail "no file browser"
[ -n "$browser" ] || fail "no file browser"
sleep 1
# A folder that lists quickly is not a slow one to ask about.
[ -z "$(timeout 2 xdotool search --onlyvisible --name '^ファイルの表示$' 2>/dev/null)" ] ||
  fail "asked whether to go on listing a quick folder"
rm "$WORK/files/a.c"
keys_to "$browser" F5
# The list starts with b.c chosen now that a.c is gone; c.c and then d.c with it.
keys_to "$browser" Down shift+Down
[ -n "${TORVIC_E2E_SHOT:-}" ] && import -window root "$TORVIC_E2E_SHOT"
# "開く" stands at (600, 474) in the window, 184 by 38.
timeout 5 xdotool mousemove --window "$browser" 692 493 click 1
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "expected 2 documents, state: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
has_doc "$WORK/files/c.c" && has_doc "$WORK/files/d.c" || fail "wrong documents: $(cat "$TORVIC_STATE_FILE")"
echo "PASS: 125 files listed unasked, F5 reads the folder again, two files chosen open as documents"

#!/usr/bin/env bash
# "開く..." shows the file browser in the last folder; two of its five files chosen and
# "開く" clicked open both as documents. TORVIC_E2E_SHOT=FILE keeps a screenshot of the browser.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
for n in a b c d e; do write_file "$n.c" "int $n;"$'\r\n' >/dev/null; done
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
# The list starts with a.c chosen; b.c and then c.c with it.
keys_to "$browser" Down shift+Down
[ -n "${TORVIC_E2E_SHOT:-}" ] && import -window root "$TORVIC_E2E_SHOT"
# "開く" stands at (600, 474) in the window, 184 by 38.
timeout 5 xdotool mousemove --window "$browser" 692 493 click 1
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "expected 2 documents, state: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
has_doc "$WORK/files/b.c" && has_doc "$WORK/files/c.c" || fail "wrong documents: $(cat "$TORVIC_STATE_FILE")"
echo "PASS: two files chosen in the browser open as documents"

#!/usr/bin/env bash
# A folder chosen by key in the browser's tree hands the keys to its files: Down then goes to
# the next file, and Enter opens it.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
mkdir -p "$WORK/files/sub1" "$WORK/files/sub2"
for n in s1 s2; do printf 'int %s;\r\n' "$n" >"$WORK/files/sub1/$n.c"; done
printf 'int t;\r\n' >"$WORK/files/sub2/t.c"
write_file a.c $'int a;\r\n' >/dev/null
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
# From the list back to the tree, down to sub1, then the second of its files.
keys_to "$browser" shift+Tab Down Down Return
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "expected 1 document, state: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
has_doc "$WORK/files/sub1/s2.c" || fail "wrong document: $(cat "$TORVIC_STATE_FILE")"
echo "PASS: a folder chosen by key in the tree hands Down and Enter to its files"

#!/usr/bin/env bash
# A Japanese line copied in the editor reads back as UTF-8 text with a CR LF end; UTF-8 text
# put on the clipboard by another program is pasted and saved as CP932 bytes.
source "$(dirname "$0")/lib.sh" "$1"
command -v xclip >/dev/null || fail "xclip is missing"
start_xvfb
a=$(write_file a.c $'\x93\xfa\x96\x7b\x8c\xea\r\nint b;\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

# Shift+Down selects the caret line as a whole line; ctrl+C copies it.
keys_to "$main" shift+Down ctrl+c
copied=$(timeout 5 xclip -o -selection clipboard | od -An -c | tr -s ' ')
expected=$(printf '日本語\r\n' | od -An -c | tr -s ' ')
[ "$copied" = "$expected" ] || fail "copied text: $copied, expected: $expected"

# Another program's text (lines ending in LF) is pasted at the caret.
keys_to "$main" Escape ctrl+End
printf '漢字x\nz' | timeout 10 xclip -i -selection clipboard -loops 3 2>/dev/null &
PIDS+=($!)
sleep 0.5
keys_to "$main" ctrl+v ctrl+s
wait_for "grep -q \$'\x8a\xbf\x8e\x9a' '$a'" || fail "pasted text not saved as CP932: $(od -c "$a" | head -4)"
cmp -s "$a" <(printf '\x93\xfa\x96\x7b\x8c\xea\r\nint b;\r\n\x8a\xbf\x8e\x9ax\r\nz') ||
  fail "unexpected file after the paste: $(od -c "$a" | head -4)"
echo "PASS: copy to and paste from other programs"

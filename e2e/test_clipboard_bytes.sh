#!/usr/bin/env bash
# A line holding bytes without a Unicode form (0x85 0x40, a lone 0x80) is cut and pasted
# back: the clipboard offers the exact bytes beside the text, and the saved file is unchanged.
source "$(dirname "$0")/lib.sh" "$1"
command -v xclip >/dev/null || fail "xclip is missing"
start_xvfb
original=$'int a;\r\nx\x85\x40y\x80z \x93\xfa\x96\x7b;\r\nint b;\r\n'
a=$(write_file a.c "$original")
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
sleep 0.5

# The second line as a whole-line selection, cut.
keys_to "$main" Down shift+Down ctrl+x
own=$(timeout 5 xclip -o -selection clipboard -t application/x-torvic-cp932 | od -An -tx1)
[ "$own" = "$(printf 'x\x85\x40y\x80z \x93\xfa\x96\x7b;\r\n' | od -An -tx1)" ] ||
  fail "the clipboard's own bytes: $own"
text=$(timeout 5 xclip -o -selection clipboard | od -An -tx1)
[ "$text" = "$(printf 'x\xef\xbf\xbdy\xef\xbf\xbdz 日本;\r\n' | od -An -tx1)" ] ||
  fail "the clipboard's text for other programs: $text"

keys_to "$main" ctrl+v ctrl+s
wait_for "cmp -s '$a' <(printf '%s' \"\$original\")" 5 ||
  fail "cut and paste changed the bytes: $(od -An -tx1 "$a" | head -3)"
echo "PASS: cut and paste keep bytes without a Unicode form"

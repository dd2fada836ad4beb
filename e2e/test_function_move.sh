#!/usr/bin/env bash
# A whole function is cut from the function-list pane and pasted under another one; the
# saved file has the functions in their new order.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int f1(void)\r\n{\r\n\treturn 1;\r\n}\r\nint f2(void)\r\n{\r\n\treturn 2;\r\n}\r\nint f3(void)\r\n{\r\n\treturn 3;\r\n}\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ -s "$TORVIC_STATE_FILE.pane" ]' || fail "no text pane geometry"
sleep 0.5
keys_to "$main" F2
wait_for '[ "$(wc -w < "$TORVIC_STATE_FILE.pane")" -eq 6 ]' || fail "the function list did not show"
read -r _ _ line_height _ list_left list_top < "$TORVIC_STATE_FILE.pane"
# Row 0 is the header; entry k (from 0) is on row k + 1. A row is one pixel taller than a line.
entry_y() { echo $((list_top + (line_height + 1) * ($1 + 1) + line_height / 2)); }
right_click_entry() {
  timeout 5 xdotool mousemove "$((list_left + 20))" "$(entry_y "$1")" click 3
  sleep 0.5
}

right_click_entry 0                      # f1: select its body, the function list's menu opens
keys_to "$main" Down Return              # 関数本体の切り取り
right_click_entry 2                      # f3
keys_to "$main" Down Down Down Down Return   # この関数の下側に貼り付け
keys_to "$main" ctrl+s
expected=$'int f2(void)\r\n{\r\n\treturn 2;\r\n}\r\nint f3(void)\r\n{\r\n\treturn 3;\r\n}\r\nint f1(void)\r\n{\r\n\treturn 1;\r\n}\r\n'
wait_for "cmp -s '$a' <(printf '%s' \"\$expected\")" ||
  fail "after cut and paste: $(od -c "$a" | head -8)"
echo "PASS: a function cut from the list and pasted under another"

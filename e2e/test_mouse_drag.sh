#!/usr/bin/env bash
# A mouse drag from line 2 down to line 5 selects lines 2 to 4 as whole lines; a letter typed
# then replaces them and lands at column 1 of the line that followed them.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ -s "$TORVIC_STATE_FILE.pane" ]' || fail "no text pane geometry"
sleep 0.5
read -r left top line_height cell < "$TORVIC_STATE_FILE.pane"
x=$((left + cell * 1 + 2))
y_of() { echo $((top + line_height * $1 + line_height / 2)); }

timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
timeout 5 xdotool mousemove "$x" "$(y_of 1)" mousedown 1
sleep 0.3
for row in 2 3 4; do timeout 5 xdotool mousemove "$x" "$(y_of "$row")"; sleep 0.2; done
timeout 5 xdotool mouseup 1
sleep 0.3
timeout 5 xdotool type --delay 80 'x'
sleep 0.3
keys_to "$main" ctrl+s
wait_for "cmp -s '$a' <(printf 'l1\r\nxl5\r\nl6\r\n')" ||
  fail "drag and type gave: $(od -c "$a" | head -3)"
echo "PASS: a dragged line selection replaced by a typed letter"

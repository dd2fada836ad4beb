#!/usr/bin/env bash
# The function tree: two files, the rebuild button shows main as the only root, its box
# expands it to init (same file) and helper (defined in the other file, called from this
# one); a click on helper's text puts the caret on the line that calls it (a typed
# character and a save show where).
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int init(void)\r\n{\r\n\treturn 0;\r\n}\r\nint main(void)\r\n{\r\n\tinit();\r\n\thelper(2);\r\n\treturn 0;\r\n}\r\n')
b=$(write_file b.c $'int helper(int n)\r\n{\r\n\treturn n;\r\n}\r\n')
start_torvic "$a" "$b"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 2 ]' || fail "documents did not open"
nav="$TORVIC_STATE_FILE.nav"
xdotool windowmove "$main" 0 0
xdotool windowsize "$main" 1200 900
wait_for "awk '\$1==\"show\" && \$2 < 1200 {f=1} END {exit !f}' '$nav'" || fail "no tool button"
sleep 0.5
read -r x y < <(awk '$1=="show"{print $2, $3}' "$nav")
xdotool mousemove "$x" "$y" click 1
wait_for "grep -q '^treebuttons ' '$nav'" || fail "the navigator did not show"
sleep 0.5

# ツリーを作り直します。
read -r bx by < <(awk '$1=="treebuttons"{print $2, $3}' "$nav")
xdotool mousemove "$bx" "$by" click 1
wait_for "grep -q '^tree 1 ' '$nav'" || fail "no roots: $(sed -n '/^tree/,/^search/p' "$nav")"
rows=$(sed -n '/^tree /,/^search /p' "$nav" | sed '1d;$d')
[ "$rows" = "   main() $a 5" ] || fail "roots: $rows"

# The box of main (cells are one pixel narrower than the state's column width).
read -r top ox oy h w < <(awk '$1=="tree"{print $3, $4, $5, $6, $7}' "$nav")
xdotool mousemove $((ox + (w - 1) + 6)) $((oy + h / 2)) click 1
wait_for "grep -q '^tree 3 ' '$nav'" || fail "not expanded: $(sed -n '/^tree/,/^search/p' "$nav")"
rows=$(sed -n '/^tree /,/^search /p' "$nav" | sed '1d;$d')
expected="   main() $a 5
      init() a.c 7
      helper() a.c 8"
[ "$rows" = "$expected" ] || fail "expanded rows: $rows"
[ -n "${TORVIC_SHOT:-}" ] && import -window root "$TORVIC_SHOT"

# helper's text: to line 8 of a.c, where it is called.
xdotool mousemove $((ox + 4 * (w - 1) + 40)) $((oy + 2 * h + h / 2)) click 1
wait_for "grep -qx -- '- $a' '$TORVIC_STATE_FILE'" || fail "a.c not active: $(cat "$TORVIC_STATE_FILE")"
sleep 0.5
keys_to "$main" Z ctrl+s
printf 'int init(void)\r\n{\r\n\treturn 0;\r\n}\r\nint main(void)\r\n{\r\n\tinit();\r\nZ\thelper(2);\r\n\treturn 0;\r\n}\r\n' >"$WORK/expected"
wait_for "cmp -s '$a' '$WORK/expected'" || fail "a.c holds: $(od -c "$a" | tail -5)"
echo "PASS: the function tree's rebuild, a box that expands, a click to the call line"

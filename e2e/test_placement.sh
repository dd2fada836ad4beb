#!/usr/bin/env bash
# The window placement survives a restart.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
a=$(write_file a.c $'int a;\r\n')
start_torvic "$a"
main=$(window_id '^TorviC-LT$') || fail "no main window"
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "document did not open"
timeout 5 xdotool windowmove --sync "$main" 123 87 || timeout 5 xdotool windowmove "$main" 123 87
timeout 5 xdotool windowsize --sync "$main" 901 602 || timeout 5 xdotool windowsize "$main" 901 602
sleep 0.5
before=$(timeout 5 xdotool getwindowgeometry "$main" | tail -2)
keys_to "$main" alt+f x
wait_for '! kill -0 "$TORVIC_PID" 2>/dev/null' || fail "the editor did not end"
grep -q '^W=901' "$XDG_CONFIG_HOME/Halde soft/TorviC.conf" || fail "width not stored: $(cat "$XDG_CONFIG_HOME/Halde soft/TorviC.conf")"

rm -f "$TORVIC_STATE_FILE"
start_torvic "$a"
main=$(window_id '^TorviC-LT$') || fail "no main window after restart"
[ -n "$main" ] || fail "no main window after restart"
wait_for '[ "$(doc_count)" -eq 1 ]' || fail "document did not open after restart"
after=$(timeout 5 xdotool getwindowgeometry "$main" | tail -2)
[ "$before" = "$after" ] || fail "placement changed: before '$before', after '$after'"
echo "PASS: the placement survives a restart ($(echo $after))"

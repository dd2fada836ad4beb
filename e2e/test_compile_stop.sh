#!/usr/bin/env bash
# A compile script that never ends: "中止" ends it and everything it started, the error list
# says "中止しました", and the editor then takes a typed change and saves it.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
proj="$WORK/files/proj"
mkdir -p "$proj"
src="$proj/main.c"
printf 'int a = 1;\r\n' >"$src"
script="$proj/forever.sh"
# A child that would outlive the script shows that the whole group is ended.
printf '#!/bin/sh\necho $$ > leader.pid\nsleep 100000 &\necho $! > child.pid\nwait\n' >"$script"
chmod +x "$script"
history="$XDG_DATA_HOME/TorviC-LT"
mkdir -p "$history"
printf '%s\r\n' "$script" >"$history/compile.txt"

start_torvic "$src"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for "has_doc '$src'" || fail "main.c not open: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
sleep 0.5

keys_to "$main" alt+g c
dlg=$(window_id 'コンパイル（')
[ -n "$dlg" ] || fail "no compile dialog"
wait_for '[ -s "$TORVIC_STATE_FILE.compile" ]' || fail "the state file does not place the stop button"
read -r word x y <"$TORVIC_STATE_FILE.compile"
[ "$word" = stop ] || fail "stop button line: $(cat "$TORVIC_STATE_FILE.compile")"
# From "実行", three fields back is the compile check box.
keys_to "$dlg" shift+Tab shift+Tab shift+Tab space Tab Tab Tab space
wait_for '[ -s "$proj/child.pid" ]' 20 || fail "the compile script did not start"
child=$(cat "$proj/child.pid")
leader=$(cat "$proj/leader.pid")
PIDS+=("$child" "$leader")
sleep 0.5
timeout 5 xdotool mousemove "$x" "$y" click 1
# Gone, or ended and waiting for a parent to collect it.
ended() { ! ps -o stat= -p "$1" | grep -qv Z; }
wait_for "ended $leader && ended $child" 10 || fail "the script or its child still runs"
sleep 0.5

# The run is over: "終了" closes the dialog and the list says the run was stopped.
keys_to "$dlg" Tab space
stopped=$(printf '\x92\x86\x8e\x7e\x82\xb5\x82\xdc\x82\xb5\x82\xbd')  # 中止しました in CP932
wait_for "[ -s '$TORVIC_STATE_FILE.errors' ] && sed -n 2p '$TORVIC_STATE_FILE.errors' | LC_ALL=C grep -qxF '$stopped'" ||
  fail "error list: $(cat "$TORVIC_STATE_FILE.errors" 2>/dev/null | iconv -f CP932)"

keys_to "$main" Z ctrl+s
wait_for "head -c 11 '$src' | grep -qx 'Zint a = 1;'" ||
  fail "the typed change was not saved: $(od -c "$src" | head -2)"
echo "PASS: a compile script that never ends is stopped, and the editor goes on"

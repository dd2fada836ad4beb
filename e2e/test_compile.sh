#!/usr/bin/env bash
# The compile command with a real gcc: the modified document is saved before the script
# runs, the error list shows gcc's message, and a click on its line number puts the caret on
# that line. A filter path naming no file is passed over silently; a filter that cannot start
# is reported with its reason and the compile step still runs.
source "$(dirname "$0")/lib.sh" "$1"
start_xvfb
proj="$WORK/files/my project"
mkdir -p "$proj"
src="$proj/bad.c"
printf 'int a = 1;\r\nint b = 2;\r\nint c = 3;\r\n' >"$src"
script="$proj/build.sh"
# Runs in its own folder: bad.c and error.err are named without a directory.
printf '#!/bin/sh\necho run >> runs.log\nLC_ALL=C gcc -fdiagnostics-color=never -c bad.c -o bad.o 2> error.err\nexit 0\n' >"$script"
chmod +x "$script"
badfilter="$proj/filter"
printf '#!/nonexistent/interpreter\n' >"$badfilter"
chmod +x "$badfilter"
history="$XDG_DATA_HOME/TorviC-LT"
mkdir -p "$history"
printf '%s\r\n' "$script" >"$history/compile.txt"
printf '%s\r\n' "$proj/no such filter" >"$history/filter.txt"
dialogs="$TORVIC_STATE_FILE.dialogs"

start_torvic "$src"
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for "has_doc '$src'" || fail "bad.c not open: $(cat "$TORVIC_STATE_FILE" 2>/dev/null)"
sleep 0.5
# A stray "@" on line 3, not yet saved.
keys_to "$main" Down Down
timeout 5 xdotool type --delay 80 '@'
keys_to "$main" Up Up

# Opens the compile dialog from the menu and returns its window id.
open_compile() {
  keys_to "$main" alt+g c
  local wid
  wid=$(window_id 'コンパイル（')
  [ -n "$wid" ] || fail "no compile dialog"
  echo "$wid"
}
runs() { [ -f "$proj/runs.log" ] && grep -c run "$proj/runs.log" || echo 0; }

# Run 1: only the compile step. From "実行", three fields back is the compile check box.
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab space Tab Tab Tab space
wait_for '[ "$(runs)" -eq 1 ]' 20 || fail "the compile script did not run"
keys_to "$dlg" Tab space
wait_for '[ -s "$TORVIC_STATE_FILE.errors" ]' || fail "no error list shown"
sleep 0.5
grep -q '^int c = 3;' "$src" && fail "bad.c was not saved before the compile"
grep -q "bad.c:3:1: error: stray '@'" "$TORVIC_STATE_FILE.errors" ||
  fail "error list: $(cat "$TORVIC_STATE_FILE.errors")"

# A click on the line number 3 of gcc's message, then a letter typed there and saved.
read -r left top row_height cell < "$TORVIC_STATE_FILE.errors"
row=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | grep -n "bad.c:3:1: error" | head -1 | cut -d: -f1)
line=$(tail -n +2 "$TORVIC_STATE_FILE.errors" | sed -n "${row}p")
prefix=${line%%bad.c:3:*}
column=$(( ${#prefix} + 7 ))  # the "3" after "bad.c:"
x=$((left + (column - 1) * cell + cell / 2))
y=$((top + (row - 1) * row_height + row_height / 2))
timeout 5 xdotool mousemove "$x" "$y" click 1
sleep 0.5
keys_to "$main" Z ctrl+s
wait_for "sed -n 3p '$src' | grep -q '^Z@int c = 3;'" ||
  fail "the caret was not put on line 3: $(od -c "$src" | head -4)"

# Run 2: the filter step with a path that names no file passes silently.
: >"$dialogs"
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space \
  Tab Tab Tab Tab Tab Tab space
wait_for '[ "$(runs)" -eq 2 ]' 20 || fail "the compile step did not run after a missing filter"
# The dialog log lists every dialog shown: here only the compile dialog itself.
grep -qv '^コンパイル（' "$dialogs" && fail "a missing filter was reported: $(cat "$dialogs")"
keys_to "$dlg" Tab space
sleep 0.5

# Run 3: a filter whose interpreter does not exist is reported, and the compile still runs.
dlg=$(open_compile)
keys_to "$dlg" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab ctrl+a
timeout 10 xdotool type --delay 30 "$badfilter"
keys_to "$dlg" Tab Tab Tab Tab Tab space
wait_for "grep -q '実行できません' '$dialogs'" 20 || fail "the filter that cannot start was not reported"
grep -qF "$badfilter" "$dialogs" || fail "the report does not name the filter: $(cat "$dialogs")"
timeout 5 xdotool key --clearmodifiers Return
wait_for '[ "$(runs)" -eq 3 ]' 20 || fail "the compile step did not run after the filter failed"
keys_to "$dlg" Tab space
sleep 0.3
[ -n "${E2E_SCREENSHOT:-}" ] && import -window root "$E2E_SCREENSHOT"
echo "PASS: compile with gcc, error list click, filter passed over and reported"

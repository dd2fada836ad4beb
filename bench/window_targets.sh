#!/bin/bash
# Measures the editor with many documents open, on the real program under Xvfb: resident
# memory with 80 small documents and with 20 of 9,999 lines, and for 500 small documents
# opened from the command line the time to open them, the memory and the time to quit; and
# the rebuild (再構築) over the 63 files of the generated shared code base beside
# `torvic-cli calltree` over the same files.
# Usage: bench/window_targets.sh BUILD_DIR [80|20|500|63]...   (all four without a choice)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../e2e/lib.sh" "${1:?usage: window_targets.sh BUILD_DIR [80|20|500|63]...}"
TORVIC_CLI="$E2E_BUILD/src/torvic-cli"
shift
CHOSEN=${*:-80 20 500 63}

# Writes a C file of $2 lines to $1: functions of braces, calls and Shift-JIS comments whose
# characters end in ASCII bytes (ソ, ア).
generate() {
  awk -v lines="$2" 'BEGIN {
    n = 0; f = 0
    while (n < lines) {
      body[0] = "/* \203\134\203\101 \212\326\220\224 " f " */"
      body[1] = "int func_" f "(int a, char *p)"
      body[2] = "{"
      body[3] = "\tint i;  // \203\134"
      body[4] = "\tfor (i = 0; i < a; i++) {"
      body[5] = "\t\tif (p[i] == 0) func_" (f > 0 ? f - 1 : 0) "(i, p);"
      body[6] = "\t}"
      body[7] = "\treturn a * 2;"
      body[8] = "}"
      body[9] = ""
      # No break after the last line: a break there would start line lines + 1.
      for (k = 0; k < 10 && n < lines; ++k) { printf "%s%s", (n > 0 ? "\r\n" : ""), body[k]; ++n }
      ++f
    }
  }' >"$1"
}

# Line counts of 80 files between 67 and 799 that add up to 25,000.
small_sizes() {
  awk 'BEGIN {
    srand(25); total = 0
    for (i = 0; i < 80; ++i) { s[i] = 67 + int(rand() * 733); total += s[i] }
    k = (25000 - 80 * 67) / (total - 80 * 67); sum = 0
    for (i = 0; i < 80; ++i) { s[i] = 67 + int((s[i] - 67) * k); sum += s[i] }
    for (i = 0; sum < 25000; i = (i + 1) % 80) if (s[i] < 799) { ++s[i]; ++sum }
    for (i = 0; i < 80; ++i) print s[i]
  }'
}

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# CPU seconds the process has used (user and system): steadier than the wall clock on a
# machine that others share.
cpu_s() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }
open_count() { awk 'END { print NR }' "$TORVIC_STATE_FILE" 2>/dev/null || echo 0; }

# Opens the files given, then prints the time to open them all, the editor's resident memory
# and the time from the close command to the end of the process.
measure() {
  local label=$1 count=$2
  shift 2
  rm -f "$TORVIC_STATE_FILE"
  local t0 t1 t2 t3
  t0=$(now)
  # Started directly, not under a time limit, so that its own memory is what is read.
  "$TORVIC" "$@" >>"$WORK/torvic.log" 2>&1 &
  TORVIC_PID=$!
  PIDS+=("$TORVIC_PID")
  wait_for '[ "$(open_count)" -ge '"$count"' ]' 120 || fail "$label: not all documents opened"
  t1=$(now)
  local cpu
  cpu=$(cpu_s "$TORVIC_PID")
  sleep 2  # painting and the analysis after the last open settle
  local rss wid
  rss=$(rss_mb "$TORVIC_PID")
  wid=$(window_id "TorviC-LT") || fail "$label: no window"
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.3
  t2=$(now)
  timeout 5 xdotool key --clearmodifiers alt+f x
  wait_for '! kill -0 '"$TORVIC_PID"' 2>/dev/null' 120 || fail "$label: the editor did not quit"
  t3=$(now)
  echo "$label: open $(elapsed "$t0" "$t1") s (CPU $cpu s), RSS $rss MB, quit $(elapsed "$t2" "$t3") s"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
rebuild_line() { cat "$TORVIC_STATE_FILE.rebuild" 2>/dev/null; }

# Opens the files given, runs 再構築 from the menu three times, each once the last has ended,
# and prints the median of the durations the editor reports beside the median of five runs of
# torvic-cli calltree over the same files.
measure_rebuild() {
  local label=$1 count=$2
  shift 2
  rm -f "$TORVIC_STATE_FILE" "$TORVIC_STATE_FILE.rebuild"
  "$TORVIC" "$@" >>"$WORK/torvic.log" 2>&1 &
  TORVIC_PID=$!
  PIDS+=("$TORVIC_PID")
  wait_for '[ "$(open_count)" -ge '"$count"' ]' 120 || fail "$label: not all documents opened"
  sleep 2
  local wid runs=() k line
  wid=$(window_id "TorviC-LT") || fail "$label: no window"
  for k in 1 2 3; do
    timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 0.3
    timeout 5 xdotool key --clearmodifiers alt+g b
    wait_for '[[ "$(rebuild_line)" == "rebuilds '"$k"' "* ]]' 120 || fail "$label: rebuild $k did not end"
    line=$(rebuild_line)
    runs+=("${line##* }")
    sleep 0.5
  done
  timeout 5 xdotool key --clearmodifiers alt+f x
  wait_for '! kill -0 '"$TORVIC_PID"' 2>/dev/null' 120 || fail "$label: the editor did not quit"
  local window cli t0 t1 times=()
  window=$(printf '%s\n' "${runs[@]}" | median)
  for k in 1 2 3 4 5; do
    t0=$(now)
    "$TORVIC_CLI" calltree "$@" >/dev/null || fail "$label: torvic-cli calltree failed"
    t1=$(now)
    times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')")
  done
  cli=$(printf '%s\n' "${times[@]}" | median)
  echo "$label: rebuild $window ms (runs ${runs[*]}), torvic-cli calltree $cli ms," \
    "ratio $(awk -v w="$window" -v c="$cli" 'BEGIN { printf "%.2f", w / (c > 0 ? c : 1) }')"
}

start_xvfb
mapfile -t SIZES < <(small_sizes)
for choice in $CHOSEN; do
  files=()
  case $choice in
    80)
      for i in $(seq 0 79); do
        generate "$WORK/files/s$i.c" "${SIZES[$i]}"
        files+=("$WORK/files/s$i.c")
      done
      measure "80 documents, 25,000 lines" 80 "${files[@]}" ;;
    20)
      for i in $(seq 0 19); do
        generate "$WORK/files/l$i.c" 9999
        files+=("$WORK/files/l$i.c")
      done
      measure "20 documents of 9,999 lines" 20 "${files[@]}" ;;
    500)
      for i in $(seq 0 499); do
        generate "$WORK/files/m$i.c" "${SIZES[$((i % 80))]}"
        files+=("$WORK/files/m$i.c")
      done
      measure "500 small documents" 500 "${files[@]}" ;;
    63)
      python3 "$HERE/generate_code_bases.py" "$WORK/code"
      mapfile -t files < <(ls "$WORK/code/shared/"*.c "$WORK/code/shared/"*.h)
      measure_rebuild "再構築 over 63 files, 34,000 lines" 63 "${files[@]}" ;;
    *) fail "unknown choice $choice (80, 20, 500 or 63)" ;;
  esac
done

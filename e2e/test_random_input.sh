#!/usr/bin/env bash
# A seeded random stream of keys, clicks and wheel turns over three Shift-JIS documents. It
# fails when the editor dies, when any dialog or message box opens, when a saved file holds
# a broken double-byte character, or when the editor does not end cleanly through 終了. Replay a failure with TORVIC_E2E_SEED=<seed>.
source "$(dirname "$0")/lib.sh" "$1"
seed=${TORVIC_E2E_SEED:-$RANDOM}
events=${TORVIC_E2E_EVENTS:-1200}
echo "seed $seed, $events events"
RANDOM=$seed
start_xvfb

# Japanese text whose trail bytes are ASCII letters (ア 83 41, カ 83 4A, テ 83 65, ト 83 67,
# ナ 83 69, ハ 83 6E, 値 92 6C) beside C code, so that walks over bytes can stop inside them.
sjis_file() {
  local name=$1 i
  {
    for i in 1 2 3 4 5 6; do
      printf '/* アイカテトナハ値 %s%d */\n' "$name" "$i"
      printf 'int カウント%s%d(int 値)\n{\n' "$name" "$i"
      printf '\tchar *s = "テスト値ナハ";\n'
      printf '\tif (値 > %d) return count%s(値 - 1); // ナハトカ\n' "$i" "$name"
      printf '\treturn 値 + テスト%d;\n}\n\n' "$i"
      printf 'int count%s(int n) { return n ? ア値(n) : 0; }\n' "$name"
    done
  } | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$WORK/files/$name"
}
files=()
for n in a.c b.c c.h; do
  sjis_file "$n"
  files+=("$WORK/files/$n")
done
for f in "${files[@]}"; do dbcs_intact "$f" >/dev/null || fail "the test's own file $f is broken"; done
before=$(md5sum "${files[@]}")

timeout 150 "$TORVIC" "${files[@]}" >>"$WORK/torvic.log" 2>&1 &
TORVIC_PID=$!
PIDS+=("$TORVIC_PID")
main=$(window_id '^TorviC-LT$')
[ -n "$main" ] || fail "no main window"
wait_for '[ "$(doc_count)" -eq 3 ]' || fail "the documents did not open"
wait_for '[ -s "$TORVIC_STATE_FILE.pane" ]' || fail "no pane position"
sleep 0.5
timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
dialogs="$TORVIC_STATE_FILE.dialogs"

# The events sent so far, one a line; a failure shows the last of them.
events_file=$WORK/events
: >"$events_file"
last_events() { echo "last events before the check:"; tail -30 "$events_file" | sed 's/^/    /'; }

check() {
  kill -0 "$TORVIC_PID" 2>/dev/null || { last_events; fail "seed $seed: the editor died after $done_events events"; }
  if [ -s "$dialogs" ]; then
    last_events
    fail "seed $seed: a dialog opened within the first $done_events events: $(cat "$dialogs")"
  fi
  local f broken
  for f in "${files[@]}"; do
    if ! broken=$(dbcs_intact "$f"); then
      last_events
      local at=${broken#lead byte at offset }
      at=${at%% *}
      [ "$at" -ge 0 ] 2>/dev/null || at=0
      fail "seed $seed: $f after $done_events events: $broken;" \
        "bytes from offset $((at > 8 ? at - 8 : 0)): $(od -An -tx1 -j $((at > 8 ? at - 8 : 0)) -N 20 "$f")"
    fi
  done
}

# No ctrl+F, ctrl+R, ctrl+J, ctrl+O, ctrl+P, Alt (menus) or ctrl+Down (completion): those
# open dialogs and pop-ups by design.
keys=(Left Right Up Down shift+Left shift+Right shift+Up shift+Down ctrl+Left ctrl+Right ctrl+Up
      Home End Prior Next shift+Prior shift+Next ctrl+Home ctrl+End Return BackSpace Delete
      ctrl+BackSpace ctrl+Delete ctrl+k ctrl+y ctrl+n shift+F10 ctrl+z ctrl+i ctrl+u Escape
      ctrl+c ctrl+x ctrl+v Tab)
ascii=(a x1 _id ' ' '{' '}' '/*' '*/' '//' ';' 'count(' ')' '"' g e X)
japanese=(ア イカ テスト 値 ナハ ト 日本語 カウント)

pane() { read -r px py lh cw _ <"$TORVIC_STATE_FILE.pane"; }

done_events=0
batch_keys=()
flush_keys() {
  [ ${#batch_keys[@]} -eq 0 ] && return
  timeout 20 xdotool key --delay 12 "${batch_keys[@]}"
  printf 'key %s\n' "${batch_keys[@]}" >>"$events_file"
  batch_keys=()
}
while [ "$done_events" -lt "$events" ]; do
  r=$((RANDOM % 100))
  if [ "$r" -lt 62 ]; then
    batch_keys+=("${keys[RANDOM % ${#keys[@]}]}")
  else
    flush_keys
    if [ "$r" -lt 74 ]; then
      text=${ascii[RANDOM % ${#ascii[@]}]}
      echo "type '$text'" >>"$events_file"
      timeout 10 xdotool type --delay 12 "$text"
    elif [ "$r" -lt 84 ]; then
      text=${japanese[RANDOM % ${#japanese[@]}]}
      echo "type '$text'" >>"$events_file"
      timeout 10 xdotool type --delay 25 "$text"
    elif [ "$r" -lt 91 ]; then
      pane
      col=$((RANDOM % 45)) row=$((RANDOM % 6))
      echo "click row $row cell $col" >>"$events_file"
      timeout 5 xdotool mousemove $((px + col * cw + cw / 2)) $((py + row * lh + lh / 2)) click 1
    elif [ "$r" -lt 97 ]; then
      pane
      col=$((RANDOM % 45)) row=$((RANDOM % 6)) button=$((4 + RANDOM % 2))
      echo "wheel $([ "$button" -eq 4 ] && echo up || echo down) at row $row cell $col" >>"$events_file"
      timeout 5 xdotool mousemove $((px + col * cw)) $((py + row * lh + lh / 2)) click "$button"
    elif [ "$r" -lt 99 ]; then
      echo "key ctrl+Tab" >>"$events_file"
      timeout 5 xdotool key ctrl+Tab
    else
      echo "key ctrl+s" >>"$events_file"
      timeout 5 xdotool key ctrl+s
      sleep 0.3
      check
    fi
  fi
  done_events=$((done_events + 1))
  if [ $((done_events % 25)) -eq 0 ]; then
    flush_keys
    check
  fi
done
flush_keys
for i in 1 2 3; do
  timeout 5 xdotool key --delay 50 Escape ctrl+s ctrl+Tab
done
sleep 0.5
check
changed=$(diff <(echo "$before") <(md5sum "${files[@]}") | grep -c '^>')

# The editor ends through 終了, as a user ends it, so that a sanitizer build checks for leaks
# and the exit status tells of anything it found. A document the saves above missed asks
# whether to save; 破棄 answers it.
timeout 5 xdotool key --delay 50 Escape Escape alt+f x
for i in 1 2 3 4; do
  wait_for '! kill -0 "$TORVIC_PID" 2>/dev/null' 10 && break
  question=$(timeout 3 xdotool search --onlyvisible --name '保存の確認' 2>/dev/null | head -1)
  if [ -n "$question" ]; then
    keys_to "$question" Tab space
  else
    timeout 5 xdotool key --delay 50 Escape alt+f x
  fi
done
wait "$TORVIC_PID"
status=$?
[ "$status" -eq 0 ] || fail "seed $seed: the editor ended with status $status after 終了"
! grep -q 'Sanitizer' "$WORK/torvic.log" || fail "seed $seed: a sanitizer report: $(grep -m3 'Sanitizer' "$WORK/torvic.log")"
echo "PASS: $events random events, $changed of 3 files saved changed, seed $seed"

#!/usr/bin/env bash
# The window and torvic-cli keys follow one set of rules: a seeded random sequence of keys
# and typed characters goes to the editor's window and, on a copy of the same file, to
# torvic-cli keys; the bytes the window saves must equal what the command prints. Every key
# is its own undo step on both sides (a pause longer than the editor's 200 ms between two).
# Replay a failure with TORVIC_E2E_SEED=<seed>; TORVIC_E2E_KEYS=N sets the length.
source "$(dirname "$0")/lib.sh" "$1"
CLI="$E2E_BUILD/src/torvic-cli"
[ -x "$CLI" ] || fail "no torvic-cli at $CLI"
seed=${TORVIC_E2E_SEED:-$RANDOM}
count=${TORVIC_E2E_KEYS:-120}
echo "seed $seed, $count keys"
RANDOM=$seed
start_xvfb

# Trail bytes that are ASCII letters (ア 83 41, テ 83 65, ト 83 67, 値 92 6C) and TABs, over
# more lines than the pane shows, so that scrolling moves the caret as well.
{
  for i in $(seq 1 12); do
    printf '/* アテト値 %d */\n' "$i"
    printf 'int f%d(int 値)\n{\n\tchar *s = "テスト";\n\treturn 値 + %d; // ト\n}\n\n' "$i" "$i"
  done
} | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$WORK/files/k.c"
cp "$WORK/files/k.c" "$WORK/original.c"

# Keys both sides handle alike: no dialogs or pop-ups, no main-window commands, no Page keys
# (their distance depends on the pane's height, which the command fixes at 25 rows).
keys=(Left Right Up Down shift+Left shift+Right shift+Up shift+Down ctrl+Left ctrl+Right
      ctrl+Up Home End shift+Home shift+End ctrl+Home ctrl+End ctrl+shift+End Return BackSpace
      Delete Tab shift+Tab Escape ctrl+z ctrl+x ctrl+c ctrl+v Insert F5 F12 super+a)
chars=(a x _ ' ' '{' '}' '/' '*' ';' '(' ')' '"' 0 ア テ ト 値 日 ｱ)
tokens=()
xkeys=()
for ((n = 0; n < count; n++)); do
  if [ $((RANDOM % 100)) -lt 65 ]; then
    k=${keys[RANDOM % ${#keys[@]}]}
    tokens+=("$k")
    xkeys+=("key:$k")
  else
    c=${chars[RANDOM % ${#chars[@]}]}
    if [ "$c" = '"' ]; then tokens+=('"\""'); else tokens+=("\"$c\""); fi
    xkeys+=("type:$c")
  fi
done

"$CLI" keys "$WORK/original.c" "${tokens[@]}" >"$WORK/cli.c" 2>"$WORK/cli.err" ||
  fail "seed $seed: torvic-cli keys failed: $(cat "$WORK/cli.err")"

# The sequence to a new editor on a fresh copy of the file; succeeds when the saved bytes
# equal the command's output.
window_run() {
  cp "$WORK/original.c" "$WORK/files/k.c"
  : >"$TORVIC_STATE_FILE.dialogs"
  start_torvic "$WORK/files/k.c"
  main=$(window_id '^TorviC-LT$')
  [ -n "$main" ] || fail "no main window"
  wait_for '[ "$(doc_count)" -eq 1 ]' || fail "the document did not open"
  sleep 0.5
  timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
  local e
  for e in "${xkeys[@]}"; do
    case $e in
      key:*) timeout 5 xdotool key --clearmodifiers "${e#key:}" ;;
      type:*) timeout 5 xdotool type "${e#type:}" ;;
    esac
    sleep 0.4
  done
  [ ! -s "$TORVIC_STATE_FILE.dialogs" ] || fail "seed $seed: a dialog opened: $(cat "$TORVIC_STATE_FILE.dialogs")"
  timeout 5 xdotool key ctrl+s
  local same=0
  wait_for "cmp -s '$WORK/files/k.c' '$WORK/cli.c'" 10 || same=1
  kill "$TORVIC_PID" 2>/dev/null
  wait "$TORVIC_PID" 2>/dev/null
  return $same
}
# xdotool types a character outside the keyboard map by changing the map for that one key,
# which the editor may read late on a loaded machine: a difference counts when the same
# sequence gives it again.
if ! window_run; then
  echo "keys: ${tokens[*]}"
  diff <(iconv -f CP932 -t UTF-8 "$WORK/files/k.c" 2>&1) <(iconv -f CP932 -t UTF-8 "$WORK/cli.c" 2>&1) | head -20
  echo "(the same sequence again)"
  window_run || fail "seed $seed: the window saved other bytes than torvic-cli keys prints"
fi
echo "PASS: $count random keys, the window and torvic-cli keys agree, seed $seed"

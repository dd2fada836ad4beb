# Shared by the end-to-end tests: a private Xvfb display, private home and settings
# directories, the editor started under a time limit, and waiting with timeouts.
# Usage: source lib.sh BUILD_DIR
set -u
E2E_BUILD=${1:?usage: test.sh BUILD_DIR}
# Absolute, so that a test may run the editor from another folder.
E2E_BUILD=$(cd "$E2E_BUILD" 2>/dev/null && pwd) || { echo "FAIL: no folder $1"; exit 1; }
TORVIC="$E2E_BUILD/src/torvic"
[ -x "$TORVIC" ] || { echo "FAIL: no editor at $TORVIC"; exit 1; }

WORK=$(mktemp -d /tmp/torvic-e2e-XXXXXX)
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data \
       XDG_RUNTIME_DIR=$WORK/runtime TMPDIR=$WORK/tmp TORVIC_STATE_FILE=$WORK/state
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR" "$WORK/files"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
PIDS=()

cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${PIDS[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; [ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT" 2>/dev/null; [ -f "$WORK/torvic.log" ] && sed 's/^/  log: /' "$WORK/torvic.log" | tail -20; exit 1; }

# Runs the condition (a command string) every 0.1 s for at most $2 seconds (default 10).
wait_for() {
  local tries=$(( ${2:-10} * 10 ))
  while [ "$tries" -gt 0 ]; do
    eval "$1" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
  PIDS+=($!)
  wait_for '[ -s "$WORK/display" ]' 10 || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$WORK/display")"
}

# Starts the editor in the background; its process id is in TORVIC_PID.
start_torvic() {
  timeout 60 "$TORVIC" "$@" >>"$WORK/torvic.log" 2>&1 &
  TORVIC_PID=$!
  PIDS+=("$TORVIC_PID")
}

# Open documents as the editor reports them: one line each, "M " (modified) or "- ", caption.
doc_count() { [ -f "$TORVIC_STATE_FILE" ] && grep -c . "$TORVIC_STATE_FILE" || echo 0; }
has_doc() { grep -qxF -- "${2:--} $1" "$TORVIC_STATE_FILE" 2>/dev/null; }
lacks_doc() { ! grep -qF -- " $1" "$TORVIC_STATE_FILE" 2>/dev/null; }

# The id of the first visible window whose title matches $1.
window_id() { timeout 10 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

# Gives window $1 the keyboard and types the keys after it.
keys_to() {
  local wid=$1
  shift
  timeout 5 xdotool windowfocus --sync "$wid" 2>/dev/null || timeout 5 xdotool windowfocus "$wid"
  sleep 0.2
  local k
  for k in "$@"; do
    timeout 5 xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}

# Keys to whatever has the keyboard now, a pause after each; text typed there.
press() {
  local k
  for k in "$@"; do
    timeout 5 xdotool key --clearmodifiers "$k"
    sleep 0.3
  done
}
typed() { timeout 5 xdotool type --delay 40 "$1"; sleep 0.2; }

# The active document's caret and selection as the editor last wrote them.
caret() { cat "$TORVIC_STATE_FILE.caret" 2>/dev/null; }

# Starts the editor on the files and waits for its main window (its id in $main) and for a
# document for each file.
open_editor() {
  start_torvic "$@"
  main=$(window_id '^TorviC-LT$')
  [ -n "$main" ] || fail "no main window"
  wait_for "[ \"\$(doc_count)\" -eq $# ]" || fail "the documents did not open"
  sleep 0.5
}

write_file() { printf '%s' "$2" >"$WORK/files/$1"; echo "$WORK/files/$1"; }

# Succeeds when every lead byte of the Shift-JIS file $1 is followed by a trail byte;
# otherwise prints where the first broken character is.
dbcs_intact() {
  od -An -v -tu1 "$1" | tr -s ' ' '\n' | grep . | awk '
    lead { if (!(($1 >= 64 && $1 <= 126) || ($1 >= 128 && $1 <= 252))) {
             printf "lead byte at offset %d followed by %d\n", NR - 2, $1; bad = 1; exit 1 }
           lead = 0; next }
    ($1 >= 129 && $1 <= 159) || ($1 >= 224 && $1 <= 252) { lead = 1 }
    END { if (!bad && lead) { print "lead byte at the end of the file"; exit 1 } }'
}

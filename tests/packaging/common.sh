# Helpers shared by the install and package tests: the file list every installed tree holds,
# and checks that print what failed.
fail() { echo "FAIL: $*" >&2; exit 1; }

# Paths relative to the installation prefix.
installed_files=(
  bin/torvic bin/torvic-cli
  share/applications/torvic.desktop
  share/icons/hicolor/scalable/apps/torvic.svg
  share/torvic/c.ico share/torvic/h.ico share/torvic/manual.html
  share/man/man1/torvic.1.gz share/man/man1/torvic-cli.1.gz
  share/doc/torvic/copyright share/doc/torvic/changelog.gz
)
for size in 16 24 32 48 64 128 256; do
  installed_files+=("share/icons/hicolor/${size}x${size}/apps/torvic.png")
done

# run NAME EXPECTED_STATUS COMMAND...: runs it, keeping its output in $out and $err.
run() {
  local name=$1 want=$2; shift 2
  local status=0
  out=$("$@" 2>"$tmp/stderr") || status=$?
  err=$(cat "$tmp/stderr")
  [ "$status" -eq "$want" ] || fail "$name: exit status $status, expected $want (stderr: $err)"
}

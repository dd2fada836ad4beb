#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR: every file is there, the desktop entry validates,
# both manual pages render, and the installed programs run from the installed tree.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$here/common.sh"

DESTDIR="$tmp/stage" cmake --install "$build" --prefix /usr/local >/dev/null
root="$tmp/stage/usr/local"
for f in "${installed_files[@]}"; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/bin/torvic" ] && [ -x "$root/bin/torvic-cli" ] || fail "programs not executable"

# The desktop entry: valid, started with the files, offered for C, C++, assembler and text.
entry="$root/share/applications/torvic.desktop"
desktop-file-validate "$entry" >"$tmp/validate" 2>&1 || fail "desktop-file-validate: $(cat "$tmp/validate")"
grep -q '^Exec=torvic %F$' "$entry" || fail "desktop entry: Exec"
grep -q '^Name\[ja\]=' "$entry" || fail "desktop entry: no Japanese name"
grep -q '^Categories=.*Development;.*TextEditor;' "$entry" || fail "desktop entry: Categories"
for mime in text/x-csrc text/x-chdr text/x-c++src text/x-c++hdr text/x-asm text/plain; do
  grep -q "^MimeType=.*$mime;" "$entry" || fail "desktop entry: no $mime"
done

# The hicolor PNGs are the size their folder says.
for size in 16 24 32 48 64 128 256; do
  got=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/torvic.png")
  [ "$got" = "${size}x${size}" ] || fail "icon ${size}x${size} is $got"
done

# Both manual pages render without a warning and name their program.
for page in torvic torvic-cli; do
  run "man $page" 0 env LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/share/man/man1/$page.1.gz"
  [ -z "$err" ] || fail "man $page: $err"
  grep -q "^NAME" <<<"$out" && grep -Eq "^ *$page +- " <<<"$out" || fail "man $page: no NAME section"
done

# The installed programs, with the library path as it is.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
run "torvic --version" 0 "$root/bin/torvic" --version
[ "$out" = "TorviC-LT $version" ] || fail "torvic --version printed \"$out\""
run "torvic --help" 0 "$root/bin/torvic" --help
grep -q '^usage: torvic ' <<<"$out" && grep -q -- '--print-pdf' <<<"$out" || fail "torvic --help: $out"
run "torvic --bogus" 2 "$root/bin/torvic" --bogus
[ -z "$out" ] && grep -q 'bogus' <<<"$err" || fail "torvic --bogus: stdout \"$out\", stderr \"$err\""
run "torvic-cli --help" 0 "$root/bin/torvic-cli" --help
for command in colour filter functions symbols calltree check; do
  grep -q "^  $command" <<<"$out" || fail "torvic-cli --help lists no $command"
done
run "torvic-cli --version" 0 "$root/bin/torvic-cli" --version
grep -q " $version\$" <<<"$out" || fail "torvic-cli --version printed \"$out\""
run "torvic-cli --bogus" 2 "$root/bin/torvic-cli" --bogus
[ -z "$out" ] && [ -n "$err" ] || fail "torvic-cli --bogus: stdout \"$out\", stderr \"$err\""
run "torvic-cli functions" 0 "$root/bin/torvic-cli" functions "$source_dir/samples/sample.c"
[ -n "$out" ] || fail "torvic-cli functions printed nothing"

echo "install test: passed"

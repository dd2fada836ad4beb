#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes: lintian finds no error in it; its name,
# dependencies and files; and the tree `dpkg -x` unpacks runs torvic-cli on a sample file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$here/common.sh"

(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$tmp/cpack.log")"
debs=("$tmp"/package/torvic_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single torvic_*.deb in $(ls "$tmp/package")"
deb=${debs[0]}

# Errors fail the test; warnings are shown. Lintian's status is non-zero for errors and when
# it could not check the package at all.
if command -v lintian >/dev/null; then
  status=0
  lintian --fail-on error "$deb" >"$tmp/lintian" 2>&1 || status=$?
  ! grep -q '^E: ' "$tmp/lintian" || fail "lintian errors:"$'\n'"$(grep '^E: ' "$tmp/lintian")"
  [ "$status" -eq 0 ] || fail "lintian could not check the package (status $status): $(tail -20 "$tmp/lintian")"
  grep '^W: ' "$tmp/lintian" >&2 || true
else
  echo "package test: lintian is not installed; the package was not checked by it" >&2
fi

info=$(dpkg-deb -I "$deb")
grep -q '^ Package: torvic$' <<<"$info" || fail "package name: $info"
grep -q "^ Architecture: $(dpkg --print-architecture)$" <<<"$info" || fail "architecture: $info"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
# The libraries as dpkg-shlibdeps finds them, and what Qt loads at run time without linking.
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6network6 qt6-qpa-plugins \
           fonts-ipafont-gothic qt6-translations-l10n; do
  grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in "${installed_files[@]}"; do
  grep -qx "./usr/$f" <<<"$contents" || fail "not in the package: /usr/$f"
done

dpkg -x "$deb" "$tmp/root"
sample="$source_dir/samples/sample.c"
run "unpacked torvic-cli functions" 0 "$tmp/root/usr/bin/torvic-cli" functions "$sample"
[ -n "$out" ] || fail "unpacked torvic-cli functions printed nothing"
expected=$("$build/src/torvic-cli" functions "$sample")
[ "$out" = "$expected" ] || fail "unpacked torvic-cli functions differs from the build's"
run "unpacked torvic --version" 0 "$tmp/root/usr/bin/torvic" --version

echo "package test: passed ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"

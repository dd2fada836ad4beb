#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and widget tests, the install
# and Debian package checks, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzz target for a short while on its seed corpus, and the
# end-to-end tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}

bash scripts/install-deps.sh
python3 scripts/check-layers.py

step() { printf '\n=== %s\n' "$*"; }

step "Build (warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVIC_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

step "Unit and widget tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

step "Install tree and Debian package"
tests/packaging/install_test.sh "$root/build"
tests/packaging/deb_test.sh "$root/build"

step "Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVIC_SANITIZE=address,undefined -DTORVIC_GUI=OFF -DTORVIC_BENCH=OFF -DTORVIC_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")

step "Fuzz targets, ${fuzz_seconds} s each"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVIC_FUZZ=ON -DTORVIC_GUI=OFF -DTORVIC_TESTS=OFF -DTORVIC_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"
fuzz_failed=0
for target in build-fuzz/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 -artifact_prefix="$root/build-fuzz/$name-" \
       "$work" >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -Eo 'Done [0-9]+ runs' "build-fuzz/$name.log" | tail -1 | grep -Eo '[0-9]+') runs, no failure"
  else
    echo "fuzz $name: FAILED (see build-fuzz/$name.log)"; tail -30 "build-fuzz/$name.log"; fuzz_failed=1
  fi
  rm -rf "$work"
done

e2e_failed=0
if [ -x e2e/run-all.sh ]; then
  step "End-to-end tests under Xvfb"
  e2e/run-all.sh "$root/build" || e2e_failed=1
fi

[ $fuzz_failed -eq 0 ] && [ $e2e_failed -eq 0 ]

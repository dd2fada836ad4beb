#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: unit and widget tests (g++), the
# install and Debian package checks, the whole tree again built with clang under
# AddressSanitizer and UndefinedBehaviorSanitizer with its unit and widget tests and the
# random-input end-to-end test, each fuzz target for a short while on its seed corpus, and the
# end-to-end tests under Xvfb. Each step prints its wall time, and a summary closes the run.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-20}
# The sanitizer build runs the editor several times slower; fewer random events keep the
# step within a few minutes.
sanitized_events=${TORVIC_E2E_EVENTS:-600}

step_name=
step_start=0
summary=()
end_step() {
  [ -n "$step_name" ] || return 0
  local took=$((SECONDS - step_start))
  printf -- '--- %s: %d s\n' "$step_name" "$took"
  summary+=("$(printf '%6d s  %s' "$took" "$step_name")")
  step_name=
}
step() {
  end_step
  step_name=$*
  step_start=$SECONDS
  printf '\n=== %s\n' "$*"
}
print_summary() {
  local status=$?
  [ "$status" -eq 0 ] || step_name=${step_name:+$step_name (failed)}
  end_step
  printf '\n=== Time per step (wall seconds)\n'
  printf '%s\n' "${summary[@]}"
  printf '%6d s  in all\n' "$SECONDS"
}
# The summary is printed however the run ends, a failed step included.
trap print_summary EXIT

step "Missing packages"
bash scripts/install-deps.sh
python3 scripts/check-layers.py

step "Build (warnings are errors)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVIC_WERROR=ON >/dev/null
cmake --build build -j "$jobs"

step "Unit and widget tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

step "Install tree and Debian package"
tests/packaging/install_test.sh "$root/build"
tests/packaging/deb_test.sh "$root/build"

# Qt and the libraries under it are not built with the sanitizers; the leaks their caches
# keep to the end are listed in tests/sanitizer/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1

step "Build with clang under AddressSanitizer and UndefinedBehaviorSanitizer (warnings are errors)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVIC_SANITIZE=address,undefined -DTORVIC_GUI=ON -DTORVIC_BENCH=ON -DTORVIC_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"

step "Unit and widget tests under the sanitizers"
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

step "Random-input end-to-end test under the sanitizers, $sanitized_events events"
TORVIC_E2E_EVENTS=$sanitized_events timeout 600 bash e2e/test_random_input.sh "$root/build-asan"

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
[ $fuzz_failed -eq 0 ] || step_name+=" (failed)"

e2e_failed=0
if [ -x e2e/run-all.sh ]; then
  step "End-to-end tests under Xvfb"
  e2e/run-all.sh "$root/build" || { e2e_failed=1; step_name+=" (failed)"; }
fi
end_step

[ $fuzz_failed -eq 0 ] && [ $e2e_failed -eq 0 ]

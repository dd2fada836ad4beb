#!/usr/bin/env bash
# Runs every end-to-end test against the editor in BUILD_DIR, each with its own display and
# directories and a time limit, and ends with "N passed, M failed".
set -u
build=${1:?usage: e2e/run-all.sh BUILD_DIR}
build=$(cd "$build" && pwd)
dir=$(cd "$(dirname "$0")" && pwd)
passed=0
failed=0
for t in "$dir"/test_*.sh; do
  name=$(basename "$t" .sh)
  if out=$(timeout 120 bash "$t" "$build" 2>&1); then
    passed=$((passed + 1))
    echo "$name: ${out##*$'\n'}"
  else
    failed=$((failed + 1))
    echo "$name: FAILED"
    echo "$out" | sed 's/^/    /'
  fi
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the given files.
set -euo pipefail
# File names are the caller's: relative ones are taken from where the script was started.
args=()
for a in "$@"; do
  case "$a" in
    /* | -*) args+=("$a") ;;
    *) args+=("$PWD/$a") ;;
  esac
done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. Start it under a virtual one: xvfb-run -a ./run.sh [FILE...]" >&2
  exit 1
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target torvic
[ $# -eq 0 ] && set -- samples/sample.c
exec build/src/torvic "$@"

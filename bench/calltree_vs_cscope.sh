#!/bin/bash
# Times `torvic-cli calltree` against `cscope -b -u` over two generated code bases of the
# shapes the call tree is used on, and prints each run's peak memory.
#   bash bench/calltree_vs_cscope.sh BUILD_DIR [OTHER_TORVIC_CLI]
# OTHER_TORVIC_CLI (an earlier build, say) is measured beside the build's own. Needs python3,
# cscope and hyperfine (Debian's packages of those names).
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [OTHER_TORVIC_CLI]}
cli=$(realpath "$build/src/torvic-cli")
other=${2:+$(realpath "$2")}
for tool in python3 cscope hyperfine; do
    command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shared: 63 files, 34,000 lines, many includes each; sjis: 138 small files with Shift-JIS
#   comments (the generator says more).
python3 "$(dirname "$0")/generate_code_bases.py" "$work"

for corpus in shared sjis; do
    dir="$work/$corpus"
    (cd "$dir" && ls *.c *.h >files.txt)
    files=$(cd "$dir" && cat files.txt | tr '\n' ' ')
    echo "== $corpus: $(wc -l <"$dir/files.txt") files, $(cd "$dir" && cat $files | wc -l) lines"
    commands=("cscope -b -u -i files.txt -f $work/cscope.out" "$cli calltree $files")
    names=("cscope -b -u" "torvic-cli calltree")
    if [ -n "$other" ]; then
        commands+=("$other calltree $files")
        names+=("torvic-cli calltree (other)")
    fi
    args=()
    for k in "${!commands[@]}"; do args+=(-n "${names[$k]}" "${commands[$k]}"); done
    (cd "$dir" && hyperfine -N -i --warmup 1 --runs 5 --style basic "${args[@]}" 2>&1 |
        grep -E "^Benchmark|Time \(mean|faster|±" || true)
    for k in "${!commands[@]}"; do
        peak=$(cd "$dir" && /usr/bin/time -v ${commands[$k]} 2>&1 >/dev/null |
            sed -n 's/.*Maximum resident set size (kbytes): //p')
        echo "peak memory, ${names[$k]}: $peak kB"
    done
done

#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, sanitizers) and runs each for a
# bounded time, starting from its seed corpus in tests/fuzz/corpus. A finding stops the run and
# leaves the input that caused it in the findings folder.
#   tools/fuzz.sh [SECONDS_EACH] [TARGET...]    (default: 60 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_loader preferences input_script nav_tile)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${LK_JOBS:-6}" --target "${targets[@]/#/fuzz_}"

work="$(mktemp -d "${TMPDIR:-/tmp}/latchkey-fuzz-XXXXXX")"
findings="${LK_FUZZ_FINDINGS:-$work/findings}"
mkdir -p "$findings"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
status=0
for target in "${targets[@]}"; do
    # A copy of the seeds grows with what the run finds; the seeds in the tree stay as they are.
    corpus="$work/corpus-$target"
    cp -r "tests/fuzz/corpus/$target" "$corpus"
    echo "== $target: ${seconds} s"
    if ! "build/fuzz/tests/fuzz/fuzz_$target" "$corpus" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$findings/$target-" -print_final_stats=1 \
        2>"$work/$target.log"; then
        status=1
        echo "!! $target: a finding, see $findings and $work/$target.log"
    fi
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$work/$target.log" || true
done
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"

#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (configured with -DOLVESTRA_FUZZ=ON)
# for a bounded time each, from their seed corpora, as many at once as there
# are cores. Fails when a target finds an input that crashes, hangs, leaks,
# trips a sanitizer or fails a check; each such input is kept and printed.
# A kept input belongs in tests/fuzz/corpus/<target>/, where the normal suite
# replays it.
#
#   tests/fuzz/run.sh FUZZ_BUILD_DIR [SECONDS_PER_TARGET [TARGET...]]
#
# SECONDS_PER_TARGET defaults to $OLVESTRA_FUZZ_SECONDS, else 60;
# $OLVESTRA_FUZZ_JOBS caps how many run at once (default: the cores).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: $0 FUZZ_BUILD_DIR [SECONDS [TARGET...]]}" && pwd)"
seconds="${2:-${OLVESTRA_FUZZ_SECONDS:-60}}"
shift $(($# < 2 ? $# : 2))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_to_number text_to_integer number_to_text pasted_cells jpeg)
jobs="${OLVESTRA_FUZZ_JOBS:-$(nproc)}"

# The longest input each target reads: a selector byte and 255 characters of
# text; a selector byte and an 80-bit pattern; a pasted block with cells
# beyond the edit's length; a picture file.
declare -A max_len=([text_to_number]=256 [text_to_integer]=256 [number_to_text]=11 [pasted_cells]=2048 [jpeg]=16384)
declare -A extra=([jpeg]="-dict=$here/jpeg.dict")

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi

fuzz_one() {
    local target="$1"
    local work="$build/fuzz-work/$target" findings="$build/fuzz-findings/$target"
    rm -rf "$work" "$findings" "$build/fuzz-$target.passed"
    mkdir -p "$work" "$findings"
    # New inputs go to the work corpus; the seeds in the tree stay as they are.
    if "$build/tests/fuzz/fuzz_$target" "$work" "$here/corpus/$target" \
        -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 -rss_limit_mb=2048 \
        -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$findings/" ${extra[$target]:-} \
        > "$build/fuzz-$target.log" 2>&1; then
        touch "$build/fuzz-$target.passed"
    fi
}

for target in "${targets[@]}"; do
    [ -x "$build/tests/fuzz/fuzz_$target" ] || { echo "no fuzz target fuzz_$target in $build" >&2; exit 2; }
done
echo "fuzzing ${targets[*]} for ${seconds}s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
    fuzz_one "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

passed=0
failed=()
for target in "${targets[@]}"; do
    if [ -f "$build/fuzz-$target.passed" ]; then
        passed=$((passed + 1))
        echo "-- $target: $(grep -E '^Done' "$build/fuzz-$target.log")," \
            "$(grep -E '^stat::new_units_added' "$build/fuzz-$target.log" | awk '{print $2}') new inputs"
        continue
    fi
    failed+=("$target")
    echo "!! $target found a failing input:"
    tail -n 60 "$build/fuzz-$target.log"
    for input in "$build/fuzz-findings/$target"/*; do
        [ -f "$input" ] || continue
        echo "-- $input ($(wc -c < "$input") bytes):"
        od -A d -t x1 -v "$input" | head -n 40
    done
done
echo "fuzzing: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]

#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (configured with -DOLVESTRA_FUZZ=ON)
# for a budget of executions each, from their seed corpora, spread over the
# cores. Fails when a target finds an input that crashes, hangs, leaks, trips
# a sanitizer or fails a check, and when a target falls short of its budget
# within the time limit; each failing input is kept and printed. A kept input
# belongs in tests/fuzz/corpus/<target>/, where the normal suite replays it.
#
#   tests/fuzz/run.sh FUZZ_BUILD_DIR [TARGET...]
#
# Budgets: 1,000,000 executions for each text target, 100,000 for the
# others; $OLVESTRA_FUZZ_RUNS sets one budget for all (e.g. for a quick look).
# $OLVESTRA_FUZZ_JOBS is how many processes run at once (default: the cores);
# all targets run at once, each with a share of them by the core time its
# budget takes, as libFuzzer workers on one shared corpus.
# $OLVESTRA_FUZZ_MAX_SECONDS (1800) bounds each worker's time.
#
# Per target it prints the executions, the wall time, and the coverage of the
# corpus it ends with (seeds and every input kept), as libFuzzer counts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: $0 FUZZ_BUILD_DIR [TARGET...]}" && pwd)"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_to_number text_to_integer number_to_text pasted_cells jpeg)
jobs="${OLVESTRA_FUZZ_JOBS:-$(nproc)}"
max_seconds="${OLVESTRA_FUZZ_MAX_SECONDS:-1800}"

# The longest input each target reads: a selector byte and the longest text a
# prompt returns (255 UTF-16 characters, 765 bytes of UTF-8); a selector byte
# and an 80-bit pattern; a pasted block with cells beyond the edit's length; a
# picture file.
declare -A max_len=([text_to_number]=766 [text_to_integer]=766 [number_to_text]=11 [pasted_cells]=2048 [jpeg]=16384)
declare -A budget=([text_to_number]=1000000 [text_to_integer]=1000000 [number_to_text]=100000 [pasted_cells]=100000 [jpeg]=100000)
declare -A extra=([jpeg]="-dict=$here/jpeg.dict")

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi

for target in "${targets[@]}"; do
    [ -x "$build/tests/fuzz/fuzz_$target" ] || { echo "no fuzz target fuzz_$target in $build" >&2; exit 2; }
    [ -n "${budget[$target]:-}" ] || { echo "no budget for fuzz_$target" >&2; exit 2; }
done

# Workers per target: the processes shared out by the core time each
# target's budget takes (measured: the text targets make about 1,500
# executions a second per core, the number-text target a little more, the
# picture target about 500 once it has found large pictures), at least one
# each, so that the targets end at about the same time.
declare -A weight=([text_to_number]=7 [text_to_integer]=6 [number_to_text]=1 [pasted_cells]=1 [jpeg]=8)
declare -A workers
sum=0
for target in "${targets[@]}"; do sum=$(( sum + ${weight[$target]} )); done
for target in "${targets[@]}"; do
    w=$(( (2 * jobs * ${weight[$target]} + sum) / (2 * sum) ))
    workers[$target]=$(( w >= 1 ? w : 1 ))
done

# One worker: its share of the budget, on the target's work corpus, which
# every worker of the target reads again as the others add to it.
fuzz_worker() {
    local target="$1" worker="$2" runs="$3"
    local work="$build/fuzz-work/$target" findings="$build/fuzz-findings/$target"
    if "$build/tests/fuzz/fuzz_$target" "$work" "$here/corpus/$target" \
        -runs="$runs" -max_total_time="$max_seconds" -max_len="${max_len[$target]}" -timeout=10 \
        -rss_limit_mb=2048 -use_value_profile=1 -print_final_stats=1 -reload=1 \
        -artifact_prefix="$findings/" ${extra[$target]:-} \
        > "$build/fuzz-$target.$worker.log" 2>&1; then
        touch "$build/fuzz-$target.$worker.passed"
    fi
}

# The target's workers at once, then the coverage of what they leave.
fuzz_target() {
    local target="$1"
    local total="${OLVESTRA_FUZZ_RUNS:-${budget[$target]}}"
    local n="${workers[$target]}"
    local share=$(( (total + n - 1) / n ))
    local start=$SECONDS
    rm -rf "$build/fuzz-work/$target" "$build/fuzz-findings/$target" "$build/fuzz-$target".*
    mkdir -p "$build/fuzz-work/$target" "$build/fuzz-findings/$target"
    for ((w = 1; w <= n; w++)); do fuzz_worker "$target" "$w" "$share" & done
    wait
    echo $(( SECONDS - start )) > "$build/fuzz-$target.seconds"
    # -runs=0: every input of the corpus once, then the coverage line.
    "$build/tests/fuzz/fuzz_$target" "$build/fuzz-work/$target" "$here/corpus/$target" -runs=0 \
        -max_len="${max_len[$target]}" -use_value_profile=1 > "$build/fuzz-$target.coverage.log" 2>&1 || true
}

total_start=$SECONDS
echo "fuzzing ${targets[*]} on $jobs core(s)"
for target in "${targets[@]}"; do fuzz_target "$target" & done
wait

passed=0
failed=()
for target in "${targets[@]}"; do
    total="${OLVESTRA_FUZZ_RUNS:-${budget[$target]}}"
    executions=0
    ok=1
    for log in "$build/fuzz-$target".[0-9]*.log; do
        n="$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')"
        executions=$(( executions + ${n:-0} ))
        [ -f "${log%.log}.passed" ] || ok=0
    done
    coverage="$(grep -E 'INITED|DONE' "$build/fuzz-$target.coverage.log" | tail -n 1 |
        sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+).*/\1/')"
    echo "-- $target: $executions executions (budget $total) in $(cat "$build/fuzz-$target.seconds") s," \
        "${workers[$target]} worker(s); corpus at the end: ${coverage:-no coverage line}"
    if [ "$ok" -eq 1 ] && [ "$executions" -ge "$total" ]; then
        passed=$((passed + 1))
        continue
    fi
    failed+=("$target")
    if [ "$ok" -eq 1 ]; then
        echo "!! $target fell short of its budget within ${max_seconds} s per worker"
        continue
    fi
    echo "!! $target found a failing input:"
    for log in "$build/fuzz-$target".[0-9]*.log; do
        [ -f "${log%.log}.passed" ] || tail -n 60 "$log"
    done
    for input in "$build/fuzz-findings/$target"/*; do
        [ -f "$input" ] || continue
        echo "-- $input ($(wc -c < "$input") bytes):"
        od -A d -t x1 -v "$input" | head -n 40
    done
done
echo "fuzzing: $passed passed, ${#failed[@]} failed, $(( SECONDS - total_start )) s"
[ ${#failed[@]} -eq 0 ]

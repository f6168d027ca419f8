#!/usr/bin/env bash
# Runs the fuzz targets of a fuzz build (configured with -DOLVESTRA_FUZZ=ON)
# for a budget of executions each, from their seed corpora, on a pool of
# worker slots. Fails when a target finds an input that crashes, hangs, leaks,
# trips a sanitizer or fails a check, and when a target falls short of its
# budget within the time cap; each failing input is kept and printed. A kept
# input belongs in tests/fuzz/corpus/<target>/, where the normal suite
# replays it.
#
#   tests/fuzz/run.sh FUZZ_BUILD_DIR [TARGET...]
#
# Budgets: 1,000,000 executions for each text target, 100,000 for the
# others; $OLVESTRA_FUZZ_RUNS sets one budget for all (e.g. for a quick look).
# $OLVESTRA_FUZZ_JOBS is how many workers run at once (default: the cores this
# process may use, as nproc reads them from its affinity).
# $OLVESTRA_FUZZ_MAX_SECONDS (1800) caps the whole run's wall time.
#
# Work sharing: a worker is one libFuzzer process on one target for a slice
# of at most $OLVESTRA_FUZZ_SLICE_SECONDS (60) or the executions the target
# still lacks, whichever comes first. Whenever a slot is free it goes to the
# target with the most estimated core time left (the executions still
# lacking and not yet handed to a running worker, at the rate its finished
# slices made), so no slot idles while any target is short of its budget, and
# several workers of one target share its work corpus (-reload). Executions
# count from the end of each worker's reading of the corpus (libFuzzer's
# INITED line): replaying the corpus at the start of a slice is not counted.
#
# Per target it prints the executions, the slices and their core time, the
# wall time from its first to its last slice, and the coverage of the corpus
# it ends with (seeds and every input kept), as libFuzzer counts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: $0 FUZZ_BUILD_DIR [TARGET...]}" && pwd)"
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(text_to_number text_to_integer number_to_text pasted_cells jpeg)
jobs="${OLVESTRA_FUZZ_JOBS:-$(nproc)}"
max_seconds="${OLVESTRA_FUZZ_MAX_SECONDS:-1800}"
slice_seconds="${OLVESTRA_FUZZ_SLICE_SECONDS:-60}"

# The longest input each target reads: a selector byte and the longest text a
# prompt returns (255 UTF-16 characters, 765 bytes of UTF-8); a selector byte
# and an 80-bit pattern; a pasted block with cells beyond the edit's length; a
# picture file.
declare -A max_len=([text_to_number]=766 [text_to_integer]=766 [number_to_text]=11 [pasted_cells]=2048 [jpeg]=16384)
declare -A budget=([text_to_number]=1000000 [text_to_integer]=1000000 [number_to_text]=100000 [pasted_cells]=100000 [jpeg]=100000)
declare -A extra=([jpeg]="-dict=$here/jpeg.dict")
# Executions a second of one worker before a target's first slice has
# measured its own (the first slices replace them): the text targets about
# 1,500, the number-text target a little more, the picture target about 130
# once it has found large pictures.
declare -A prior_rate=([text_to_number]=1500 [text_to_integer]=1500 [number_to_text]=1700 [pasted_cells]=1000 [jpeg]=130)

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
if [ -x "$symbolizer" ]; then export ASAN_SYMBOLIZER_PATH="$symbolizer"; fi

for target in "${targets[@]}"; do
    [ -x "$build/tests/fuzz/fuzz_$target" ] || { echo "no fuzz target fuzz_$target in $build" >&2; exit 2; }
    [ -n "${budget[$target]:-}" ] || { echo "no budget for fuzz_$target" >&2; exit 2; }
done

# Per target: executions counted, executions handed to running workers,
# running workers, slices, their core seconds, the measured rate, and whether
# a worker failed; per worker process: its target, its slice number, what it
# was handed and when it started.
declare -A done_runs handed running slices core_seconds rate failed stalled first_start last_end
declare -A pid_target pid_slice pid_handed pid_start
for target in "${targets[@]}"; do
    total="${OLVESTRA_FUZZ_RUNS:-${budget[$target]}}"
    budget[$target]=$total
    done_runs[$target]=0 handed[$target]=0 running[$target]=0 slices[$target]=0
    core_seconds[$target]=0 rate[$target]=${prior_rate[$target]:-1000} failed[$target]=0
    rm -rf "$build/fuzz-work/$target" "$build/fuzz-findings/$target" "$build/fuzz-$target".*
    mkdir -p "$build/fuzz-work/$target" "$build/fuzz-findings/$target"
done

# The target a free slot goes to: the most core time left that no running
# worker has been handed yet; none when every target is covered.
pick_target() {
    local best="" best_left=0 target left
    for target in "${targets[@]}"; do
        [ "${failed[$target]}" -eq 0 ] && [ "${stalled[$target]:-0}" -lt 3 ] || continue
        left=$(( budget[$target] - done_runs[$target] - handed[$target] ))
        [ "$left" -gt 0 ] || continue
        # Milliseconds of one worker's time.
        left=$(( left * 1000 / rate[$target] ))
        if [ -z "$best" ] || [ "$left" -gt "$best_left" ]; then
            best=$target best_left=$left
        fi
    done
    echo "$best"
}

# Starts one slice on a target: at most a slice's time, at most the
# executions it still lacks beyond what running workers were handed (the
# corpus it reads first comes on top), never past the time cap.
start_worker() {
    local target="$1" now=$(( SECONDS - total_start ))
    local left=$(( budget[$target] - done_runs[$target] - handed[$target] ))
    local slice_runs=$(( rate[$target] * slice_seconds ))
    [ "$slice_runs" -le "$left" ] || slice_runs=$left
    # A few more than the estimate, so the slice ends on its time unless the
    # target is near its budget.
    [ "$slice_runs" -eq "$left" ] || slice_runs=$(( slice_runs * 3 / 2 ))
    [ "$slice_runs" -le "$left" ] || slice_runs=$left
    local seconds=$(( max_seconds - now ))
    [ "$seconds" -le "$slice_seconds" ] || seconds=$slice_seconds
    # The reading of the corpus takes up to about two executions per file
    # (counted by -runs, not by this script): room for it on top.
    local corpus
    corpus=$(( 4 * $(find "$build/fuzz-work/$target" "$here/corpus/$target" -type f | wc -l) + 16 ))
    local n=$(( slices[$target] + 1 ))
    slices[$target]=$n
    local log="$build/fuzz-$target.$n.log"
    "$build/tests/fuzz/fuzz_$target" "$build/fuzz-work/$target" "$here/corpus/$target" \
        -runs=$(( slice_runs + corpus )) -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=10 \
        -rss_limit_mb=2048 -use_value_profile=1 -print_final_stats=1 -reload=1 \
        -artifact_prefix="$build/fuzz-findings/$target/" ${extra[$target]:-} > "$log" 2>&1 &
    local pid=$!
    pid_target[$pid]=$target pid_slice[$pid]=$n pid_handed[$pid]=$slice_runs pid_start[$pid]=$now
    handed[$target]=$(( handed[$target] + slice_runs ))
    running[$target]=$(( running[$target] + 1 ))
    [ -n "${first_start[$target]:-}" ] || first_start[$target]=$now
}

# Counts a finished worker: executions after its corpus reading, its rate.
finish_worker() {
    local pid="$1" status="$2"
    local target="${pid_target[$pid]}" n="${pid_slice[$pid]}"
    local log="$build/fuzz-$target.$n.log"
    local elapsed=$(( SECONDS - total_start - pid_start[$pid] ))
    local all inited fresh
    all="$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}' || true)"
    inited="$(grep -m 1 -E '^#[0-9]+[[:space:]]+INITED' "$log" | sed -E 's/^#([0-9]+).*/\1/' || true)"
    fresh=$(( ${all:-0} - ${inited:-0} ))
    [ "$fresh" -ge 0 ] || fresh=0
    done_runs[$target]=$(( done_runs[$target] + fresh ))
    handed[$target]=$(( handed[$target] - pid_handed[$pid] ))
    running[$target]=$(( running[$target] - 1 ))
    core_seconds[$target]=$(( core_seconds[$target] + elapsed ))
    last_end[$target]=$(( SECONDS - total_start ))
    if [ "$status" -ne 0 ]; then
        failed[$target]=1
        cp "$log" "$build/fuzz-$target.failed.log"
    elif [ "$fresh" -eq 0 ]; then
        # Three slices in a row without an execution past the corpus: the
        # target stalls and falls short.
        stalled[$target]=$(( ${stalled[$target]:-0} + 1 ))
    else
        stalled[$target]=0
    fi
    if [ "$elapsed" -ge 5 ] && [ "$fresh" -gt 0 ]; then
        rate[$target]=$(( fresh / elapsed > 0 ? fresh / elapsed : 1 ))
    fi
    unset "pid_target[$pid]" "pid_slice[$pid]" "pid_handed[$pid]" "pid_start[$pid]"
}

total_start=$SECONDS
echo "fuzzing ${targets[*]} on $jobs worker slot(s), slices of ${slice_seconds} s, cap ${max_seconds} s"
busy=0
while :; do
    if [ $(( SECONDS - total_start )) -lt "$max_seconds" ]; then
        while [ "$busy" -lt "$jobs" ]; do
            target="$(pick_target)"
            [ -n "$target" ] || break
            start_worker "$target"
            busy=$(( busy + 1 ))
        done
    fi
    [ "$busy" -gt 0 ] || break
    status=0
    wait -n -p pid "${!pid_target[@]}" || status=$?
    finish_worker "$pid" "$status"
    busy=$(( busy - 1 ))
done
fuzz_seconds=$(( SECONDS - total_start ))

# -runs=0: every input of each target's corpus once, then the coverage line.
for target in "${targets[@]}"; do
    "$build/tests/fuzz/fuzz_$target" "$build/fuzz-work/$target" "$here/corpus/$target" -runs=0 \
        -max_len="${max_len[$target]}" -use_value_profile=1 > "$build/fuzz-$target.coverage.log" 2>&1 || true &
done
wait

passed=0
failed_targets=()
for target in "${targets[@]}"; do
    total="${budget[$target]}"
    executions="${done_runs[$target]}"
    coverage="$(grep -E 'INITED|DONE' "$build/fuzz-$target.coverage.log" | tail -n 1 |
        sed -E 's/.*(cov: [0-9]+ ft: [0-9]+ corp: [0-9]+).*/\1/')"
    wall=$(( ${last_end[$target]:-0} - ${first_start[$target]:-0} ))
    echo "-- $target: $executions executions (budget $total) in ${slices[$target]} slice(s)," \
        "${core_seconds[$target]} worker-s, from ${first_start[$target]:-0} s to ${last_end[$target]:-0} s" \
        "(${wall} s); corpus at the end: ${coverage:-no coverage line}"
    if [ "${failed[$target]}" -eq 0 ] && [ "$executions" -ge "$total" ]; then
        passed=$((passed + 1))
        continue
    fi
    failed_targets+=("$target")
    if [ "${failed[$target]}" -eq 0 ]; then
        echo "!! $target fell short of its budget within the cap of ${max_seconds} s"
        continue
    fi
    echo "!! $target found a failing input:"
    tail -n 60 "$build/fuzz-$target.failed.log"
    for input in "$build/fuzz-findings/$target"/*; do
        [ -f "$input" ] || continue
        echo "-- $input ($(wc -c < "$input") bytes):"
        od -A d -t x1 -v "$input" | head -n 40
    done
done
echo "fuzzing: $passed passed, ${#failed_targets[@]} failed, $fuzz_seconds s of fuzzing" \
    "(cap $max_seconds s), $(( SECONDS - total_start )) s with the coverage"
[ ${#failed_targets[@]} -eq 0 ]

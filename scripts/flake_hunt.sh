#!/usr/bin/env bash
# Runs the whole suite several times on two cores kept busy, to find tests
# that pass on a quiet machine and fail on a loaded one. Each round is the
# suite's usual ctest run at -j2, held to the cores with taskset, while one
# busy loop per core runs on the same cores. Prints each test that failed at
# least once with its count of failures, and each round's counts and
# seconds; exits nonzero if any test failed.
#
# Usage: flake_hunt.sh [ROUNDS]       (5 rounds unless told)
#   OLVESTRA_BUILD_DIR    the build folder (build/); configured and built
#                         first where needed
#   OLVESTRA_FLAKE_CORES  the cores, as taskset -c takes them (0,1)
#   OLVESTRA_FLAKE_JOBS   ctest's -j (2)
#   OLVESTRA_FLAKE_CTEST_ARGS  more arguments for ctest, e.g. "-R Chart" to
#                         hunt in a part of the suite
# The rounds' logs are kept in <build>/flake_hunt/.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-5}"
build="${OLVESTRA_BUILD_DIR:-build}"
cores="${OLVESTRA_FLAKE_CORES:-0,1}"
jobs="${OLVESTRA_FLAKE_JOBS:-2}"
case "$rounds" in '' | *[!0-9]* | 0)
    echo "flake_hunt.sh: ROUNDS is a positive number, not '$rounds'" >&2
    exit 2
    ;;
esac
command -v taskset > /dev/null || {
    echo "flake_hunt.sh: needs taskset (package util-linux)" >&2
    exit 2
}
ncores=$(taskset -c "$cores" nproc) || {
    echo "flake_hunt.sh: cannot run on cores '$cores'" >&2
    exit 2
}
read -r -a more_args <<< "${OLVESTRA_FLAKE_CTEST_ARGS:-}"

# Built on the same cores (nothing to do where the build is up to date).
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
taskset -c "$cores" cmake --build "$build" -j "$ncores"

logs="$build/flake_hunt"
mkdir -p "$logs"

# One busy loop per core of the list, on the same cores as the suite.
load=()
stop_load() {
    for pid in "${load[@]}"; do kill "$pid" 2> /dev/null || true; done
}
trap stop_load EXIT
trap 'exit 130' INT TERM
for ((k = 0; k < ncores; k++)); do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    load+=("$!")
done

declare -A failures=()
summary=()
any=0
for ((r = 1; r <= rounds; r++)); do
    log="$logs/round-$r.log"
    start=$SECONDS
    status=0
    QT_QPA_PLATFORM=offscreen taskset -c "$cores" \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 \
        "${more_args[@]}" > "$log" 2>&1 ||
        status=$?
    seconds=$((SECONDS - start))
    # ctest's closing lines: "N% tests passed, F tests failed out of T", then
    # under "The following tests FAILED:" one line per test, "  12 - Name (Failed)".
    counts=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<< "$counts")
    failed=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<< "$counts")
    if [ -z "$counts" ]; then
        summary+=("round $r: ctest ended with status $status and no count (see $log), ${seconds} s")
        any=1
        continue
    fi
    summary+=("round $r: $((total - failed)) passed, $failed failed of $total, ${seconds} s")
    while IFS= read -r name; do
        [ -n "$name" ] || continue
        failures["$name"]=$((${failures["$name"]:-0} + 1))
    done < <(sed -n '/^The following tests FAILED:/,$p' "$log" |
        sed -nE 's/^[[:space:]]*[0-9]+ - (.*) \([^()]*\)$/\1/p')
    if [ "$failed" -ne 0 ] || [ "$status" -ne 0 ]; then any=1; fi
    echo "${summary[-1]}"
done

echo
echo "Flake hunt: $rounds rounds on cores $cores at -j$jobs beside ${#load[@]} busy loops"
for line in "${summary[@]}"; do echo "  $line"; done
if [ ${#failures[@]} -eq 0 ]; then
    echo "No test failed."
else
    echo "Failed at least once (failures of $rounds rounds):"
    for name in "${!failures[@]}"; do echo "  ${failures[$name]}  $name"; done | sort -k2
fi
echo "Logs: $logs/"
exit "$any"

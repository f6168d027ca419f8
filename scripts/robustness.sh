#!/usr/bin/env bash
# After the normal suite: every test once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (offscreen, stopping at the first finding, leaks
# included); the property tests against the independent reference with many
# more seeds than the normal suite (OLVESTRA_PROPERTY_RUNS, 20000 per test),
# the tests side by side; each fuzz target for its budget of executions
# (tests/fuzz/run.sh, which reads the fuzzing's own settings); then, on the
# normal build, a few rounds of closing every prompt of each analysis through
# the window manager's close request under Xvfb, and a long soak whose
# resident memory is checked and printed (the soak under the sanitizers skips
# that check).
#
# OLVESTRA_SANITIZE_BUILD_DIR (build-sanitize), OLVESTRA_FUZZ_BUILD_DIR
# (build-fuzz) and OLVESTRA_BUILD_DIR (build) name the build folders.
# OLVESTRA_CLOSE_ROUNDS (4) sizes the close requests: the rounds guard the
# program's answer to a close request at every prompt, which one round
# already covers each way; the long run (1000 rounds, 76,000 closes) is there
# on request, for a change to the prompt's dialog or the event handling.
# OLVESTRA_SOAK_RUNS (2000) sizes the soak; OLVESTRA_SOAK_SEED fixes its seed
# (default: from the clock). Builds and tests run as many jobs
# at once as the cores this process may use (nproc reads its affinity).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --robustness
jobs="$(nproc)"
# Qt wants a private run-time folder; a shell without a desktop session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
stage() {
    echo "== $1 (after $SECONDS s)"
}
sanitize="${OLVESTRA_SANITIZE_BUILD_DIR:-build-sanitize}"
fuzz="${OLVESTRA_FUZZ_BUILD_DIR:-build-fuzz}"

stage "sanitizers: build"
# -O1 and line tables only: the sanitizers' reports keep their file and line,
# and the build takes about half the time of -O2 with full debugging
# information (a test program of the windows: 35 s against 63 s).
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVESTRA_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DOLVESTRA_TEST_TIMEOUT_FACTOR=5
cmake --build "$sanitize" -j "$jobs"

stage "sanitizers: every test"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" --timeout 900 || status=$?
bash scripts/skipped_tests.sh "$sanitize"
[ "$status" -eq 0 ] || exit "$status"

stage "properties against the reference: many more seeds"
bash scripts/build.sh
OLVESTRA_PROPERTY_RUNS="${OLVESTRA_PROPERTY_RUNS:-20000}" \
    ctest --test-dir "${OLVESTRA_BUILD_DIR:-build}" -R '^ReferenceProperties[.]' -j "$jobs" \
    --output-on-failure --timeout 3600

stage "fuzzing"
cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DOLVESTRA_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$fuzz" -j "$jobs" --target fuzz_targets
bash tests/fuzz/run.sh "$fuzz"

stage "close requests under Xvfb"
bash scripts/build.sh
normal="${OLVESTRA_BUILD_DIR:-build}"
rounds="${OLVESTRA_CLOSE_ROUNDS:-4}"
# One X server per process, one per core (each pair keeps about 0.8 of a core
# busy, the rest is waiting on each other), at most eight.
servers=$jobs
[ "$servers" -ge 1 ] || servers=1
[ "$servers" -le 8 ] || servers=8
[ "$servers" -le "$rounds" ] || servers="$rounds"
start=$SECONDS
close_logs=()
close_pids=()
for ((s = 1; s <= servers; s++)); do
    share=$(( rounds / servers + (s <= rounds % servers ? 1 : 0) ))
    close_logs+=("$normal/close-requests.$s.log")
    # Each server takes a free display number itself: no two race for one.
    QT_QPA_PLATFORM=xcb bash scripts/with_xvfb.sh -s "-screen 0 1280x1024x24 -dpi 96" \
        "$normal/tests/close_request/close_request_test" --rounds "$share" \
        > "$normal/close-requests.$s.log" 2>&1 &
    close_pids+=($!)
done
close_failed=0
for pid in "${close_pids[@]}"; do wait "$pid" || close_failed=1; done
for log in "${close_logs[@]}"; do grep -E '^(round|close requests: [0-9]+ rounds)' "$log" || cat "$log"; done
echo "close requests: $rounds rounds on $servers X server(s) in $(( SECONDS - start )) s"
[ "$close_failed" -eq 0 ]

stage "soak with its memory check"
bash tests/soak/run.sh "${OLVESTRA_SOAK_RUNS:-2000}" "${OLVESTRA_SOAK_SEED:-$(date +%s)}"
echo "robustness: every stage passed in $SECONDS s"

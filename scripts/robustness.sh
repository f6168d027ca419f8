#!/usr/bin/env bash
# After the normal suite: every test once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (offscreen, stopping at the first finding, leaks
# included), then each fuzz target for a bounded time.
#
# OLVESTRA_SANITIZE_BUILD_DIR (build-sanitize) and OLVESTRA_FUZZ_BUILD_DIR
# (build-fuzz) name the build folders; OLVESTRA_FUZZ_SECONDS (60) bounds each
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --robustness
jobs="$(nproc)"
sanitize="${OLVESTRA_SANITIZE_BUILD_DIR:-build-sanitize}"
fuzz="${OLVESTRA_FUZZ_BUILD_DIR:-build-fuzz}"

echo "== sanitizers: build"
cmake -S . -B "$sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVESTRA_SANITIZE=ON
cmake --build "$sanitize" -j "$jobs"

echo "== sanitizers: every test"
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir "$sanitize" --output-on-failure -j "$jobs" --timeout 900 || status=$?
bash scripts/skipped_tests.sh "$sanitize"
[ "$status" -eq 0 ] || exit "$status"

echo "== fuzzing"
cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DOLVESTRA_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$fuzz" -j "$jobs" --target fuzz_targets
bash tests/fuzz/run.sh "$fuzz"

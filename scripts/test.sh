#!/usr/bin/env bash
# Sets up, builds and runs every test (the GUI tests run offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
build="${OLVESTRA_BUILD_DIR:-build}"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
bash scripts/skipped_tests.sh "$build"
exit "$status"

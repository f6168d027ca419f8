#!/usr/bin/env bash
# Sets up, builds and runs every test (the GUI tests run offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
build="${OLVESTRA_BUILD_DIR:-build}"
status=0
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
# ctest names a skipped test but not why; its log holds the reason the test gave.
log="$build/Testing/Temporary/LastTest.log"
if [ -f "$log" ] && grep -q ': Skipped$' "$log"; then
  echo "Skipped tests and their reasons:"
  awk '/^\[ RUN      \]/ { test = $4 } /: Skipped$/ { getline reason; print "  " test ": " reason }' "$log"
fi
exit "$status"

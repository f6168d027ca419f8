#!/usr/bin/env bash
# Prints each test that skipped itself in the last ctest run of BUILD_DIR,
# with the reason it gave: ctest lists a skipped test's name but not why.
# Usage: skipped_tests.sh BUILD_DIR
set -euo pipefail
log="$1/Testing/Temporary/LastTest.log"
[ -f "$log" ] && grep -q ': Skipped$' "$log" || exit 0
echo "Skipped tests and their reasons:"
awk '/^\[ RUN      \]/ { test = $4 } /: Skipped$/ { getline reason; print "  " test ": " reason }' "$log"

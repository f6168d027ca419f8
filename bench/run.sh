#!/usr/bin/env bash
# Builds Olvestra with its benchmark (scripts/build.sh), then prints the table
# of bench/RESULTS.md: 1000 runs of each analysis in the windows offscreen, the
# start-up both offscreen and on a virtual X server (scripts/with_xvfb.sh), the memory, the
# arithmetic under callgrind.
#   bench/run.sh            the full measurement (several minutes)
#   bench/run.sh --smoke    tiny counts, a few seconds; judges no time
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bench="${OLVESTRA_BUILD_DIR:-build}/bench/olvestra_bench"
# Qt wants a private run-time folder; a shell without a desktop session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
if command -v Xvfb >/dev/null; then
  bash scripts/with_xvfb.sh -s "-screen 0 1280x1024x24 -dpi 96" "$bench" "$@"
else
  "$bench" "$@"
fi

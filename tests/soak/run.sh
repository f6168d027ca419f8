#!/usr/bin/env bash
# The full soak: a long session of the three analyses on the real windows,
# offscreen, every run checked (tests/soak/soak_test.cpp). Builds first
# (scripts/build.sh, into ${OLVESTRA_BUILD_DIR:-build}).
#   tests/soak/run.sh                    1000 runs with a seed from the clock
#   tests/soak/run.sh RUNS [SEED]        e.g. 5000 20260108
#   tests/soak/run.sh RUNS SEED OPTIONS  more options of soak_test, e.g.
#                                        --dialogs 50, --separator ,
# The seed is printed first; a failure prints its seed and run and the
# command that replays it.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs="${1:-1000}"
seed="${2:-$(date +%s)}"
shift $(( $# < 2 ? $# : 2 ))
bash scripts/build.sh
echo "soak: $runs runs, seed $seed"
export QT_QPA_PLATFORM=offscreen
exec "${OLVESTRA_BUILD_DIR:-build}/tests/soak/soak_test" --runs "$runs" --seed "$seed" "$@"

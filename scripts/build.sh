#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or
# $OLVESTRA_BUILD_DIR): the targets named as arguments, or every target.
# Usage: build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${OLVESTRA_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

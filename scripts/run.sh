#!/usr/bin/env bash
# Sets up, builds the program alone (no tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh olvestra
exec "${OLVESTRA_BUILD_DIR:-build}/app/olvestra" "$@"

#!/usr/bin/env bash
# Sets up, builds and starts Olvestra.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec "${OLVESTRA_BUILD_DIR:-build}/app/olvestra" "$@"

#!/usr/bin/env bash
# Makes the README's pictures (docs/*.png) of every window after a real run,
# under a virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh olvestra_screenshots
build="${OLVESTRA_BUILD_DIR:-build}"
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$build/docs/olvestra_screenshots" docs

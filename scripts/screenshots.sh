#!/usr/bin/env bash
# Makes the README's pictures (docs/*.png) of every window after a real run,
# under a virtual display, in the ru_RU.UTF-8 locale (decimal comma) of the
# program's users; scripts/setup.sh generates that locale.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh olvestra_screenshots
build="${OLVESTRA_BUILD_DIR:-build}"
# Qt wants a private run-time folder; a shell without a desktop session has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 bash scripts/with_xvfb.sh -s "-screen 0 1280x1024x24 -dpi 96" "$build/docs/olvestra_screenshots" docs

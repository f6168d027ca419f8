#!/usr/bin/env bash
# Every C++ source of the repository is laid out as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run -Werror

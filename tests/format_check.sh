#!/usr/bin/env bash
# Every C++ source of the repository is laid out as .clang-format says. In a
# git checkout the sources are the tracked files; in a tree without git (a
# release tarball) they are the files of the tree, build folders (any folder
# holding a CMakeCache.txt) and hidden folders left out.
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format)"
if command -v git > /dev/null && [ "$(git rev-parse --show-toplevel 2> /dev/null)" = "$PWD" ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run -Werror
else
    prune=(-name '.*' -prune)
    while IFS= read -r -d '' cache; do
        prune+=(-o -path "./$(dirname "${cache#./}")" -prune)
    done < <(find . -mindepth 2 -name CMakeCache.txt -print0)
    find . -mindepth 1 \( "${prune[@]}" \) -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
        xargs -0 -r "$format" --dry-run -Werror
fi

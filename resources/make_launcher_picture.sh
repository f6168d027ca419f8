#!/usr/bin/env bash
# Builds the picture generator beside this script and writes the launcher
# picture, launcher.jpg. With --check it writes a fresh copy elsewhere and
# compares it with the one in the repository, byte for byte.
# Needs: g++, pkg-config, qt6-base-dev, libjpeg62-turbo-dev, fonts-dejavu-core.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config's flags are meant to split
c++ -std=c++20 -O2 -fPIC -ffp-contract=off -o "$work/make_launcher_picture" \
  "$here/make_launcher_picture.cpp" $(pkg-config --cflags --libs Qt6Gui libjpeg)

if [ "${1:-}" = "--check" ]; then
  "$work/make_launcher_picture" "$work/launcher.jpg"
  if cmp -s "$work/launcher.jpg" "$here/launcher.jpg"; then
    echo "launcher.jpg is up to date"
  else
    echo "launcher.jpg differs from what the generator draws" >&2
    exit 1
  fi
else
  "$work/make_launcher_picture" "$here/launcher.jpg"
  echo "wrote $here/launcher.jpg ($(stat -c %s "$here/launcher.jpg") bytes)"
fi

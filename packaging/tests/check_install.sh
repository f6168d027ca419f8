#!/usr/bin/env bash
# `cmake --install` into a scratch root gives the program, a valid desktop
# entry and metainfo, and the icon at every size.
# Usage: check_install.sh BUILD_DIR SCRATCH_DIR APP_ID
set -euo pipefail
build=$1 scratch=$2 id=$3
# shellcheck source=packaging/tests/installed_tree.sh
. "$(dirname "$0")/installed_tree.sh"

rm -rf "$scratch"
DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
check_installed_tree "$scratch/root/usr" "$id"
echo "installed tree under $scratch/root is valid"

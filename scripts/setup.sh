#!/usr/bin/env bash
# Installs what building, running and testing Olvestra needs on Debian 12.
# With --robustness also what scripts/robustness.sh needs: clang with
# libFuzzer and the sanitizer runtimes, and llvm-symbolizer for the reports.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqcustomplot-dev
  libjpeg62-turbo-dev
  libgtest-dev
  fonts-dejavu-core
  xvfb xauth x11-utils imagemagick
  desktop-file-utils appstream file dpkg-dev
  valgrind
  libx11-dev
)
if [ "${1:-}" = "--robustness" ]; then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

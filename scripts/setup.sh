#!/usr/bin/env bash
# Installs what building, running and testing Olvestra needs on Debian 12,
# and generates the ru_RU.UTF-8 locale, whose decimal comma the conversion
# tests run under. libxkbcommon-dev is what Qt's CMake package looks for as
# XKB; without it every configure says "Could NOT find XKB". gnumeric gives
# ssconvert, the spreadsheet that the test SpreadsheetPaste imports the table
# copies' HTML with. xclip holds the clipboard for the paste test and the
# benchmark's paste from another program on an X server; xdotool clicks as a
# user does for the test of what the window system routes.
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
  fonts-dejavu-core fonts-liberation2
  qt6-translations-l10n
  locales
  xvfb xauth x11-utils imagemagick xclip xdotool
  libxkbcommon-dev
  desktop-file-utils appstream file dpkg-dev
  valgrind poppler-utils clang-format
  libmpfr-dev
  libx11-dev libxcb1-dev
  gnumeric
)
if [ "${1:-}" = "--robustness" ]; then
  packages+=(clang-14 libclang-rt-14-dev llvm-14)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

installed_locales=$(locale -a 2>/dev/null || true)
needs_locale=0
grep -qix 'ru_RU\.utf-\?8' <<<"$installed_locales" || needs_locale=1

# Installing and generating need root: as root directly, otherwise through
# sudo, which a base Debian 12 does not have.
sudo=""
if [ "$(id -u)" -ne 0 ] && { [ ${#missing[@]} -gt 0 ] || [ "$needs_locale" -eq 1 ]; }; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: installing packages needs root, and there is no sudo here." >&2
    [ ${#missing[@]} -eq 0 ] || echo "Missing: ${missing[*]}" >&2
    [ "$needs_locale" -eq 0 ] || echo "Missing: the ru_RU.UTF-8 locale" >&2
    echo "Run the set-up as root:  su -c 'bash scripts/setup.sh'" >&2
    echo "(or install sudo as root: su -c 'apt-get install sudo'), then run this again." >&2
    exit 1
  fi
  sudo="sudo"
fi
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ "$needs_locale" -eq 1 ]; then
  $sudo sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  $sudo locale-gen
fi

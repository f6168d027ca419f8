#!/usr/bin/env bash
# Renders the icon's PNG sizes from its SVG into the hicolor tree beside it.
# The PNGs are committed; run this again after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
id=org.olvestra.Olvestra
svg=hicolor/scalable/apps/$id.svg
for size in 16 22 24 32 48 64 128 256; do
  dir=hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$dir/$id.png"
done

# shellcheck shell=bash
# Checks an installed Olvestra under a scratch root, as a desktop would meet
# it: sourced by the package tests, which call check_installed_tree.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_key() {
  sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

# check_installed_tree PREFIX APP_ID: PREFIX is the installed /usr.
check_installed_tree() {
  local prefix=$1 id=$2
  local desktop=$prefix/share/applications/$id.desktop
  local metainfo=$prefix/share/metainfo/$id.metainfo.xml
  local icons=$prefix/share/icons/hicolor

  [ -f "$desktop" ] || fail "no desktop entry $desktop"
  [ -f "$metainfo" ] || fail "no metainfo $metainfo"
  # Hints count too: an entry without a main category lands in a catch-all menu.
  local report
  if ! report=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$report" ]; then
    fail "desktop-file-validate: ${report:-rejects $desktop}"
  fi
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The tree as a whole: the metainfo's file name matches its id and its
  # launchable names the installed desktop entry.
  appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli rejects the installed tree"

  # The entry starts the installed program and shows the installed icon.
  local exec icon
  exec=$(desktop_key "$desktop" Exec)
  icon=$(desktop_key "$desktop" Icon)
  [ -x "$prefix/bin/${exec%% *}" ] || fail "Exec=$exec is not an installed program in $prefix/bin"
  [ "$icon" = "$id" ] || fail "Icon=$icon is not the application id $id"
  [ -f "$icons/scalable/apps/$id.svg" ] || fail "no scalable icon"
  grep -q '<svg' "$icons/scalable/apps/$id.svg" || fail "the scalable icon is not an SVG"

  # Icon themes take a PNG only at the size its folder names.
  local size png
  for size in 16 22 24 32 48 64 128 256; do
    [ -f "$icons/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
  done
  for png in "$icons"/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    file -b "$png" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," ||
      fail "$png is not a ${size} PNG: $(file -b "$png")"
  done
}

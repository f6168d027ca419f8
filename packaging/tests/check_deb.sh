#!/usr/bin/env bash
# The Debian package: cpack builds it with its run-time dependencies, it
# unpacks into a valid installed tree, and the program its desktop entry
# starts shows the main window on an X display.
# Usage: check_deb.sh BUILD_DIR SCRATCH_DIR APP_ID
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=packaging/tests/installed_tree.sh
. "$here/installed_tree.sh"

# The main window's title, by which the test knows the window on the display.
main_title="Olvestra v 1.0"

# Under the virtual display: starts COMMAND, waits until a window of its
# process is mapped, checks that it is the main window, then terminates it.
if [ "${1:-}" = --show ]; then
  shift
  "$@" &
  pid=$!
  shown=""
  for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || break
    for w in $(xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
      xprop -id "$w" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" || continue
      xwininfo -id "$w" | grep -q "Map State: IsViewable" || continue
      shown=$(xprop -id "$w" WM_NAME WM_CLASS)
    done
    [ -n "$shown" ] && break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null || { wait "$pid" && status=0 || status=$?; fail "the program ended by itself (status $status)"; }
  [ -n "$shown" ] || { kill -KILL "$pid"; fail "no window of the program was shown within 30 s"; }
  echo "$shown"
  grep -qF "WM_NAME(STRING) = \"$main_title\"" <<<"$shown" || { kill -KILL "$pid"; fail "the shown window is not the main window"; }
  # The desktop groups the window under its entry by WM_CLASS.
  grep -qF "\"$OLVESTRA_WM_CLASS\"" <<<"$shown" || { kill -KILL "$pid"; fail "WM_CLASS is not StartupWMClass=$OLVESTRA_WM_CLASS"; }
  kill -TERM "$pid"
  wait "$pid" && status=0 || status=$?
  # 143: ended by our SIGTERM, not by a crash or an error of its own.
  [ "$status" -eq 143 ] || fail "the program ended with status $status after SIGTERM"
  exit 0
fi

build=$1 scratch=$2 id=$3
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack failed"; }
debs=("$scratch"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single .deb: ${debs[*]}"
fi
deb=${debs[0]}
echo "built $(basename "$deb")"

# dpkg-shlibdeps found the libraries the program links, beside the window font
# and the translation.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqcustomplot2.1-qt6 libjpeg62-turbo fonts-liberation2 qt6-translations-l10n; do
  grep -Fxq "$package" <<<"$names" || fail "Depends lacks $package"
done

root=$scratch/root
dpkg -x "$deb" "$root"
check_installed_tree "$root/usr" "$id"
! ldd "$root/usr/bin/olvestra" | grep "not found" || fail "the installed program misses libraries"

desktop=$root/usr/share/applications/$id.desktop
read -ra exec <<<"$(desktop_key "$desktop" Exec)"
export OLVESTRA_WM_CLASS
OLVESTRA_WM_CLASS=$(desktop_key "$desktop" StartupWMClass)
mkdir -m 700 "$scratch/runtime"
# The entry's command found on PATH, as a desktop starts it.
env -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH XDG_RUNTIME_DIR="$scratch/runtime" \
  PATH="$root/usr/bin:$PATH" \
  bash "$here/../../scripts/with_xvfb.sh" -s "-screen 0 1280x1024x24" bash "$here/check_deb.sh" --show "${exec[@]}"
echo "the packaged program showed its main window"

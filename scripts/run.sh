#!/usr/bin/env bash
# Builds Vitrolux.exe and runs it under Wine. On a usable display the program simply runs there. Without one
# (a server, CI) it runs on a private Xvfb: the main window is captured into the build tree, the results memo
# is printed, and the program is closed and its exit code reported.
# VITROLUX_BUILD_ROOT moves the build tree and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
build="$build_root/mingw64"
cd "$root"

bash scripts/deps.sh
cmake --preset mingw64 -B "$build"
cmake --build "$build" -j2 --target Vitrolux vitrolux_peek

exe="$build/app/Vitrolux.exe"
peek="$build/tests/e2e/vitrolux_peek.exe"

source scripts/wine-session.sh

if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
  wine_session_start "$build_root"
  set +e
  wine "$exe"
  status=$?
  set -e
  echo "Vitrolux exited with code $status"
  exit "$status"
fi

wine_session_start "$build_root" --xvfb
wine "$exe" &
program_pid=$!
wine "$peek" wait

screenshot="$build_root/vitrolux-main-window.png"
window_id=$(xdotool search --onlyvisible --name '^Vitrolux$' | head -n 1)
import -window "$window_id" "$screenshot"
echo "Screenshot of the main window: $screenshot"

echo "Results memo:"
wine "$peek" memo
echo

wine "$peek" close
set +e
wait "$program_pid"
status=$?
set -e
echo "Vitrolux exited with code $status"
exit "$status"

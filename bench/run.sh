#!/usr/bin/env bash
# The benchmark command: builds Vitrolux, RawFade and the bench driver, then runs the measurements under Wine on
# a private Xvfb with one wineserver for the whole run, prints the figures and cleans up after itself.
#   bench/run.sh [--runs N] [measurement ...]     (all measurements when none is named)
# VITROLUX_BUILD_ROOT moves the build tree and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
build="$build_root/mingw64"
cd "$root"

bash scripts/deps.sh
cmake --preset mingw64 -B "$build" >/dev/null
cmake --build "$build" -j2 --target vitrolux_bench

source scripts/wine-session.sh
# A bare X server: a compositor would blend the opacity for real and drown the figures in noise.
wine_session_start "$build_root" --xvfb
wine "$build/bench/vitrolux_bench.exe" "$@"

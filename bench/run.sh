#!/usr/bin/env bash
# The benchmark command: builds Vitrolux (x86_64, and i686 for its size), the raw baseline programs and the bench
# driver, then runs the measurements under Wine on a private Xvfb with one wineserver for the whole run, prints
# the figures and cleans up after itself.
#   bench/run.sh [--runs N] [--soak-runs N] [--clicks N] [measurement ...]   (all measurements when none is named)
# VITROLUX_BUILD_ROOT moves the build tree and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
build="$build_root/mingw64"
cd "$root"

bash scripts/deps.sh
cmake --preset mingw64 -B "$build" >/dev/null
cmake --build "$build" -j2 --target vitrolux_bench
build32="$build_root/mingw32"
cmake --preset mingw32 -B "$build32" >/dev/null
cmake --build "$build32" -j2 --target Vitrolux

source scripts/wine-session.sh
# A bare X server: a compositor would blend the opacity for real and drown the figures in noise.
wine_session_start "$build_root" --xvfb
wine "$build/bench/vitrolux_bench.exe" --i686-exe "$build32/app/Vitrolux.exe" "$@"

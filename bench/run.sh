#!/usr/bin/env bash
# The benchmark command: builds Vitrolux (x86_64, and i686 for its size), the raw baseline programs and the bench
# driver, then runs the measurements under Wine on a private Xvfb with one wineserver for the whole run, prints
# the figures and cleans up after itself.
#   bench/run.sh [--runs N] [--soak-runs N] [--clicks N] [--earlier COMMIT] [measurement ...]
# (all measurements when none is named). --earlier builds Vitrolux.exe as it was at COMMIT and runs it beside this
# build in the fade and start-up measurements, to show a change keeps their figures within noise.
# VITROLUX_BUILD_ROOT moves the build tree and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
build="$build_root/mingw64"
cd "$root"

bench_args=()
earlier=
while (($#)); do
    if [[ $1 == --earlier ]]; then
        earlier=${2:?--earlier needs a commit}
        shift 2
    else
        bench_args+=("$1")
        shift
    fi
done

bash scripts/deps.sh
cmake --preset mingw64 -B "$build" >/dev/null
cmake --build "$build" -j2 --target vitrolux_bench
build32="$build_root/mingw32"
cmake --preset mingw32 -B "$build32" >/dev/null
cmake --build "$build32" -j2 --target Vitrolux
if [[ -n $earlier ]]; then
    earlier_source="$build_root/earlier-source"
    rm -rf "$earlier_source"
    mkdir -p "$earlier_source"
    git archive "$earlier" | tar -x -C "$earlier_source"
    (cd "$earlier_source" && cmake --preset mingw64 -B "$build_root/earlier" -DVITROLUX_TESTS=OFF >/dev/null)
    cmake --build "$build_root/earlier" -j2 --target Vitrolux
    bench_args+=(--earlier-exe "$build_root/earlier/app/Vitrolux.exe")
fi

source scripts/wine-session.sh
# A bare X server: a compositor would blend the opacity for real and drown the figures in noise.
wine_session_start "$build_root" --xvfb
wine "$build/bench/vitrolux_bench.exe" --i686-exe "$build32/app/Vitrolux.exe" "${bench_args[@]}"

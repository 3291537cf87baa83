#!/usr/bin/env bash
# Makes the README's chart picture and example memo: a 20 + 20 comparison run by Vitrolux.exe under Wine on a
# private Xvfb, with the test stand-in for dwmapi.dll (so that composition can be switched, changing nothing else)
# and Windows 7 as the reported version. It runs in a Wine prefix of its own, so the tests' prefix keeps its system
# libraries.
#   scripts/chart-example.sh [PNG]   (default: docs/chart-example.png; the memo goes beside it as .txt)
# VITROLUX_BUILD_ROOT moves the build tree and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
build="$build_root/mingw64"
png=$(realpath -m "${1:-$root/docs/chart-example.png}")
cd "$root"

cmake --preset mingw64 -B "$build" >/dev/null
cmake --build "$build" -j2 --target Vitrolux standin_dwmapi vitrolux_peek

mkdir -p "$build_root/chart-example"
source scripts/wine-session.sh
wine_session_start "$build_root/chart-example" --xvfb

cp "$build/tests/dlls/standin_dwmapi.dll" "$WINEPREFIX/drive_c/windows/system32/dwmapi.dll"
key='HKCU\Software\Wine\AppDefaults\Vitrolux.exe'
wine reg add "$key" /v Version /d win7 /f >/dev/null
wine reg add "$key\\DllOverrides" /v dwmapi /d native /f >/dev/null

memo="${png%.png}.txt"
rm -f "$png"
wine "$build/app/Vitrolux.exe" /series:20 /compare "/chart:Z:${png//\//\\}" &
program=$!
until [[ -s $png ]]; do
  kill -0 "$program" 2>/dev/null || { echo "chart-example: Vitrolux ended without the chart" >&2; exit 1; }
  sleep 1
done
wine "$build/tests/e2e/vitrolux_peek.exe" memo >"$memo"
wine "$build/tests/e2e/vitrolux_peek.exe" close
wait "$program"
echo "Chart of a 20 + 20 comparison: $png; its memo: $memo"

#!/usr/bin/env bash
# Runs every test: the host unit tests, the Windows tests under Wine on a private Xvfb, a chosen set of them on the
# i686 build under 32-bit Wine, and the x86_64 build compiled by Clang with warnings as errors.
# VITROLUX_BUILD_ROOT moves the build trees and the Wine prefix elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
cd "$root"

bash scripts/deps.sh

step() { echo "=== $* ==="; }

configure() {
  cmake --preset "$1" -B "$build_root/$1"
}

step "host: configure, build, test"
configure host
cmake --build "$build_root/host" -j2
ctest --test-dir "$build_root/host" --output-on-failure -j2

step "mingw64: configure, build"
configure mingw64
cmake --build "$build_root/mingw64" -j2

step "mingw64: tests under Wine"
source scripts/wine-session.sh
wine_session_start "$build_root" --xvfb
# One test at a time: the tests share the display and the prefix's registry.
ctest --test-dir "$build_root/mingw64" --output-on-failure -j1 --timeout 300 -LE regional
# "Run Test" once more on a desktop whose window manager answers late, without and with a compositor.
for desktop in "" --compositor; do
  step "mingw64: Run Test end-to-end tests under openbox${desktop:+ with xcompmgr}"
  wine_session_start_window_manager $desktop
  ctest --test-dir "$build_root/mingw64" --output-on-failure -j1 --timeout 300 -LE regional -R 'RunTest|FadeFault'
  wine_session_stop_window_manager
done
# Each regional-settings test in a session of its own locale, which its name ends in.
for test_name in $(ctest --test-dir "$build_root/mingw64" -N -L regional | sed -n 's/^ *Test *#[0-9]*: //p'); do
  wine_session_use_locale "${test_name##*.}"
  ctest --test-dir "$build_root/mingw64" --output-on-failure --timeout 300 -R "^${test_name//./\\.}\$"
done
wine_session_end

step "mingw32: configure, build Vitrolux and the test DLLs"
configure mingw32
cmake --build "$build_root/mingw32" -j2

# The x86_64 end-to-end tests drive the i686 exe on its 32-bit test DLLs: the start-up report and the switch, "Run
# Test", a series with its CSV, and faults inside the library. Under emulation a start takes minutes, so the set is
# small and every deadline ten times as long; timings mean nothing there, only behaviour. A parameterised test's
# name ends in its parameter, then a comment.
i686_tests='Switch\..*/Win7StandInObeys( |$)|^RunTest\.OkAppends|^Series\.FromTheCommandLine'
i686_fault_tests='FadeFault\..*/AccessViolation( |$)|^OutsideFault\.'
i686_step="mingw32: end-to-end tests on the i686 exe under 32-bit Wine"
# Reported, never counted as passed, where this machine cannot run 32-bit Wine.
if ! why_not=$(bash scripts/runs-32-bit.sh); then
  step "$i686_step: SKIPPED: $why_not"
elif [[ ! -x /usr/lib/wine/wine ]]; then
  step "$i686_step: SKIPPED: 32-bit Wine (wine32:i386) is missing"
else
  # Under QEMU's user-mode emulation (the binfmt_misc entry scripts/deps.sh registers) 32-bit Wine reports a write to
  # address 0 as an illegal instruction (C000001D), not as an access violation; in a trial, faults raised through
  # the system's dispatcher instead failed there too, for a cause not yet found.
  if [[ $(head -n 1 /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null) == enabled ]]; then
    step "$i686_step: the tests of faults inside the library SKIPPED: under QEMU's user-mode emulation 32-bit Wine \
reports an access violation as an illegal instruction"
  else
    i686_tests+="|$i686_fault_tests"
  fi
  step "$i686_step"
  i686_started=$SECONDS
  wine_session_start "$build_root" --xvfb
  VITROLUX_E2E_BUILD="$build_root/mingw32" VITROLUX_E2E_DEADLINE_FACTOR=10 \
    ctest --test-dir "$build_root/mingw64" --output-on-failure -j1 --timeout 900 -R "$i686_tests"
  wine_session_end
  echo "mingw32: the end-to-end tests on the i686 exe took $((SECONDS - i686_started)) s"
fi

step "mingw64-clang: configure, build every target with warnings as errors"
configure mingw64-clang
cmake --build "$build_root/mingw64-clang" -j2

step "all tests passed"

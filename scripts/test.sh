#!/usr/bin/env bash
# Runs every test: the host unit tests, the Windows tests under Wine on private Xvfb displays, the end-to-end tests on
# the i686 build under 32-bit Wine, and the x86_64 build compiled by Clang with warnings as errors.
# VITROLUX_BUILD_ROOT moves the build trees and the Wine prefixes elsewhere (default: build/).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_root=${VITROLUX_BUILD_ROOT:-$root/build}
cd "$root"

bash scripts/deps.sh

step() { echo "=== $* ==="; }
build_jobs=$(nproc)

configure() {
  cmake --preset "$1" -B "$build_root/$1"
}

step "host: configure, build, test"
configure host
cmake --build "$build_root/host" -j"$build_jobs"
ctest --test-dir "$build_root/host" --output-on-failure -j"$build_jobs"

step "mingw64: configure, build"
configure mingw64
cmake --build "$build_root/mingw64" -j"$build_jobs"

source scripts/wine-session.sh

# The Windows tests share a display and a prefix's registry, so a Wine session runs one test at a time. Where there
# are cores to spare, the tests are dealt out in turn to several sessions side by side, each with its own Xvfb and
# prefix; two cores keep one, since the series measure fades and a loaded machine slows them.
wine_sessions=$(($(nproc) / 2))
((wine_sessions > 4)) && wine_sessions=4
((wine_sessions < 1)) && wine_sessions=1
# A series that stops when its median is known runs up to 1000 fades and is given 420 s for them.
wine_test_timeout=600

# run_in_wine_sessions NAME CTEST-ARGUMENTS...: ctest on the mingw64 tree in every session; each session's log
# (build/NAME-K.log) is printed once all have ended. Fails when any session failed or the sessions together did not
# run each test selected once.
run_in_wine_sessions() {
  local name=$1 session session_root failed=0 selected ran=0 count
  shift
  # The test programs list their tests when ctest first reads them after a build; done once here, so that the
  # sessions do not write the lists at the same time and all number the tests alike.
  wine_session_start "$build_root"
  selected=$(ctest --test-dir "$build_root/mingw64" -N "$@" | sed -n 's/^Total Tests: //p')
  wine_session_end
  local pids=()
  for ((session = 1; session <= wine_sessions; ++session)); do
    session_root=$build_root
    ((session > 1)) && session_root=$build_root/wine-session-$session
    mkdir -p "$session_root"
    (
      wine_session_start "$session_root" --xvfb
      ctest --test-dir "$build_root/mingw64" --output-on-failure -j1 -I "$session,,$wine_sessions" "$@"
    ) >"$build_root/$name-$session.log" 2>&1 &
    pids+=($!)
  done
  for ((session = 1; session <= wine_sessions; ++session)); do
    wait "${pids[session - 1]}" || failed=1
    echo "--- $name: Wine session $session of $wine_sessions ---"
    cat "$build_root/$name-$session.log"
    count=$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$build_root/$name-$session.log")
    ran=$((ran + ${count:-0}))
  done
  if ((ran != selected)); then
    echo "$name: the Wine sessions ran $ran tests, not the $selected selected" >&2
    failed=1
  fi
  return $failed
}

step "mingw64: tests under Wine in $wine_sessions session(s)"
run_in_wine_sessions mingw64-tests --timeout "$wine_test_timeout" -LE regional

wine_session_start "$build_root" --xvfb
# "Run Test" once more on a desktop whose window manager answers late, without and with a compositor.
for desktop in "" --compositor; do
  step "mingw64: Run Test end-to-end tests under openbox${desktop:+ with xcompmgr}"
  wine_session_start_window_manager $desktop
  ctest --test-dir "$build_root/mingw64" --output-on-failure -j1 --timeout "$wine_test_timeout" -LE regional \
    -R 'RunTest|FadeFault'
  wine_session_stop_window_manager
done
# Each regional-settings test in a session of its own locale, which its name ends in.
for test_name in $(ctest --test-dir "$build_root/mingw64" -N -L regional | sed -n 's/^ *Test *#[0-9]*: //p'); do
  wine_session_use_locale "${test_name##*.}"
  ctest --test-dir "$build_root/mingw64" --output-on-failure --timeout "$wine_test_timeout" -R "^${test_name//./\\.}\$"
done
wine_session_end

step "mingw32: configure, build Vitrolux and the test DLLs"
configure mingw32
cmake --build "$build_root/mingw32" -j"$build_jobs"

# The x86_64 end-to-end tests drive the i686 exe on its 32-bit test DLLs (VITROLUX_E2E_BUILD). Where 32-bit code runs
# natively, all of them do, but one: a C++ exception thrown inside a 32-bit MinGW library unwinds by that library's
# own tables, which know nothing of the program's frames, so it ends the process there and never reaches the program
# (no system library throws one). Under QEMU's user-mode emulation (the binfmt_misc entry scripts/deps.sh registers)
# a start takes about a minute, so a chosen set runs: the start-up report and the switch, "Run Test" and a series with
# its CSV (there the 64-bit tests cannot list the emulated process's modules, which the tests of what is loaded on
# request need). The faults inside a library run where this machine's 32-bit Wine hands faults over as Windows does,
# which the probe asks.
# Timings mean nothing there, only behaviour, so every deadline is stretched. A parameterised test's name ends in
# its parameter, then a comment.
i686_chosen_tests='Switch\..*/Win7StandInObeys( |$)|^RunTest\.OkAppends|^Series\.FromTheCommandLine'
i686_fault_tests='FadeFault\..*/AccessViolation( |$)|^OutsideFault[./]'
i686_never='/CppException( |$)'
i686_step="mingw32: end-to-end tests on the i686 exe under 32-bit Wine"
# Reported, never counted as passed, where this machine cannot run 32-bit Wine.
if ! why_not=$(bash scripts/runs-32-bit.sh); then
  step "$i686_step: SKIPPED: $why_not"
elif [[ ! -x /usr/lib/wine/wine ]]; then
  step "$i686_step: SKIPPED: 32-bit Wine (wine32:i386) is missing"
else
  i686_started=$SECONDS
  wine_session_start "$build_root"
  fault_tests_run=1
  why_not_faults=$(bash scripts/wine32-hands-faults-over.sh) || fault_tests_run=0
  wine_session_end
  if [[ $(head -n 1 /proc/sys/fs/binfmt_misc/qemu-i386 2>/dev/null) == enabled ]]; then
    step "$i686_step, emulated: a chosen set"
    i686_selection=(-R "$i686_chosen_tests")
    ((fault_tests_run)) && i686_selection=(-R "$i686_chosen_tests|$i686_fault_tests")
    i686_deadline_factor=10
  else
    step "$i686_step: every end-to-end test"
    i686_selection=(-L e2e -E "$i686_never")
    ((fault_tests_run)) || i686_selection=(-L e2e -E "$i686_never|$i686_fault_tests")
    i686_deadline_factor=3
  fi
  ((fault_tests_run)) || step "$i686_step: the tests of faults inside a library SKIPPED: $why_not_faults"
  (
    export VITROLUX_E2E_BUILD="$build_root/mingw32" VITROLUX_E2E_DEADLINE_FACTOR=$i686_deadline_factor
    run_in_wine_sessions i686-tests --timeout 900 "${i686_selection[@]}"
  )
  echo "mingw32: the end-to-end tests on the i686 exe took $((SECONDS - i686_started)) s"
fi

step "mingw64-clang: configure, build every target with warnings as errors"
configure mingw64-clang
cmake --build "$build_root/mingw64-clang" -j"$build_jobs"

step "all tests passed"

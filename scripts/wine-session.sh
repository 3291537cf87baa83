# Sourced by the scripts that run Windows programs: a private Wine prefix, one wineserver kept alive for the
# whole run, and on request a private Xvfb display. wine_session_end (trapped on EXIT) ends exactly what
# wine_session_start started.
#
#   source scripts/wine-session.sh
#   wine_session_start <build root> [--xvfb]

wine_session_xvfb_pid=""
wine_session_server_started=0
wine_session_desktop_pids=()

# The 64-bit loader is named directly: where 32-bit Wine is installed, the `wine` wrapper would start every program
# through the 32-bit loader first, which under user-mode emulation costs about a minute a start.
export WINELOADER=/usr/lib/wine/wine64
wine() { "$WINELOADER" "$@"; }
# 32-bit Wine under QEMU's user-mode emulation needs the whole 32-bit address space reserved up front; it cannot
# map its shared user data otherwise. Native runs ignore it.
export QEMU_RESERVED_VA=0xffff0000
wine_session_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Whether 32-bit Wine is installed and this machine runs it, natively or emulated.
wine_session_runs_32_bit() {
  [[ -x /usr/lib/wine/wine ]] && bash "$wine_session_scripts/runs-32-bit.sh" >/dev/null
}

wine_session_has_32_bit_windows() {
  [[ -f $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]]
}

wine_session_start() {
  local build_root=$1 want_xvfb=${2:-}

  export WINEPREFIX="$build_root/wineprefix"
  export WINEDEBUG=-all
  # Without these overrides a new prefix asks to install Mono and Gecko.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes the regional settings from LC_ALL before LANG; the tests expect US English unless they ask.
  # Bash itself warns when the Linux locale is not generated; Wine needs none.
  { export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8; } 2>/dev/null
  trap wine_session_end EXIT

  if [[ $want_xvfb == --xvfb ]]; then
    wine_session_start_xvfb "$build_root"
  fi

  # A prefix made before 32-bit Wine was installed, or without the emulator's reservation, has no 32-bit Windows
  # and never gets it: where 32-bit Wine runs, it is made again.
  if [[ -f $WINEPREFIX/system.reg ]] && ! wine_session_has_32_bit_windows && wine_session_runs_32_bit; then
    echo "wine-session: the Wine prefix $WINEPREFIX has no 32-bit Windows; making it again"
    rm -rf "$WINEPREFIX"
  fi
  local new_prefix=0
  [[ -f $WINEPREFIX/system.reg ]] || new_prefix=1
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wine_session_server_started=1
  local log="$build_root/wine-session.log"
  if ((new_prefix)); then
    echo "wine-session: creating the Wine prefix $WINEPREFIX"
    wine wineboot -i </dev/null >"$log" 2>&1
    if ! wine_session_has_32_bit_windows && wine_session_runs_32_bit; then
      echo "wine-session: 32-bit Wine did not set up $WINEPREFIX/drive_c/windows/syswow64 (see $log)" >&2
    fi
  fi
  # Debian's Wine ships its own fonts (Tahoma, the program's font; Marlett, the caption buttons' glyphs) but does
  # not find them in its data directory; without them Wine substitutes fonts with other metrics.
  local font target
  for font in /usr/share/wine/fonts/*.ttf; do
    target="$WINEPREFIX/drive_c/windows/Fonts/${font##*/}"
    if [[ -f $font && ! -f $target ]]; then
      cp "$font" "$target"
    fi
  done
  # The first Wine program of a session starts Wine's own services and desktop process, which outlive it and
  # keep its standard handles open; started here they hold only the log, so ctest never waits on their pipes.
  wine cmd /c exit </dev/null >>"$log" 2>&1
  wine_session_park_pointer
}

# A new Xvfb has its pointer in the middle of the screen, where the programs' windows open, and a window that opens
# under it gets a mouse move; under Wine 8 a program's first SetCursorPos(0, 0) leaves it there. Xvfb puts it
# back whenever its last client leaves, so this runs while Wine's desktop process holds a connection.
wine_session_park_pointer() {
  if [[ -n $wine_session_xvfb_pid ]]; then
    xdotool mousemove 0 0
  fi
}

# Restarts the wineserver and Wine's background services with the given regional settings (e.g. de_DE): they
# write the settings they start with into the prefix's registry, which every program of the session reads.
wine_session_use_locale() {
  local locale=$1.UTF-8
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  LC_ALL=$locale LANG=$locale wineserver -p
  LC_ALL=$locale LANG=$locale wine cmd /c exit </dev/null >/dev/null 2>&1
  wine_session_park_pointer
}

wine_session_start_xvfb() {
  local display_file="$1/xvfb-display"
  rm -f "$display_file"
  # -displayfd lets Xvfb pick a free display number itself, so parallel runs never fight over one.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  wine_session_xvfb_pid=$!
  local deadline=$((SECONDS + 30))
  until [[ -s $display_file ]]; do
    if ((SECONDS > deadline)) || ! kill -0 "$wine_session_xvfb_pid" 2>/dev/null; then
      echo "wine-session: Xvfb did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
  until xdpyinfo >/dev/null 2>&1; do
    if ((SECONDS > deadline)); then
      echo "wine-session: Xvfb on $DISPLAY does not answer" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "wine-session: private Xvfb on $DISPLAY"
}

# A desktop on the session's display whose window manager (openbox) answers maximise and restore late, as real
# Linux desktops do; with --compositor the X compositor xcompmgr runs beside it and really blends the opacity.
wine_session_start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wine_session_desktop_pids+=($!)
  if [[ ${1:-} == --compositor ]]; then
    xcompmgr >/dev/null 2>&1 &
    wine_session_desktop_pids+=($!)
  fi
  local deadline=$((SECONDS + 30))
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ((SECONDS > deadline)); then
      echo "wine-session: openbox did not start on $DISPLAY" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "wine-session: openbox${1:+ with xcompmgr} on $DISPLAY"
}

wine_session_stop_window_manager() {
  local pid
  for pid in "${wine_session_desktop_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wine_session_desktop_pids=()
}

wine_session_end() {
  wine_session_stop_window_manager
  if ((wine_session_server_started)); then
    wineserver -k 2>/dev/null || true
    wine_session_server_started=0
  fi
  if [[ -n $wine_session_xvfb_pid ]]; then
    kill "$wine_session_xvfb_pid" 2>/dev/null || true
    wait "$wine_session_xvfb_pid" 2>/dev/null || true
    wine_session_xvfb_pid=""
  fi
}

#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vitrolux need; does nothing when they are all there.
set -euo pipefail

# wine provides the wine and wineserver commands; fonts-wine the fonts that Wine's Windows programs expect;
# clang and lld the second compiler of the Windows build.
packages=(mingw-w64 wine64 wine fonts-wine xvfb xdotool imagemagick x11-utils cmake ninja-build g++ googletest
          libgtest-dev libgmock-dev openbox xcompmgr clang lld)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

install() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "deps.sh: missing packages: $*; run this script as root to install them" >&2
    exit 1
  fi
  echo "deps.sh: installing $*"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q "$@"
}

if ((${#missing[@]} > 0)); then
  install "${missing[@]}"
fi

# 32-bit Wine runs the i686 program, but only where the machine executes 32-bit code: elsewhere its loader
# fails and, installed, it would stop the 64-bit Wine from running anything.
if ! why_not=$(bash "$(dirname "${BASH_SOURCE[0]}")/runs-32-bit.sh"); then
  echo "deps.sh: wine32 not installed: $why_not"
  exit 0
fi
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    [[ $(id -u) -eq 0 ]] && dpkg --add-architecture i386
  fi
  install wine32:i386
fi

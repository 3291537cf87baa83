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

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "deps.sh: missing packages: ${missing[*]}; run this script as root to install them" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"

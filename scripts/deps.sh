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

# 32-bit Wine runs the i686 program. Where the kernel refuses 32-bit code, its binfmt_misc hands i386 programs to
# QEMU's user-mode emulator instead; the Wine sessions reserve the emulated address space (wine-session.sh).
here=$(dirname "${BASH_SOURCE[0]}")

# Debian's qemu-user-static registers no i386 entry on amd64: this is the usual one, with the interpreter opened
# at registration (F) so that it works inside any mount namespace.
binfmt=/proc/sys/fs/binfmt_misc
i386_elf_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
i386_elf_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

# Fails with the reason on standard output.
emulate_i386() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "only root can set up the emulation of 32-bit code"
    return 1
  fi
  if ! dpkg-query -W -f='${Status}' qemu-user-static 2>/dev/null | grep -q 'install ok installed'; then
    if ! install qemu-user-static >&2; then
      echo "cannot install qemu-user-static"
      return 1
    fi
  fi
  if [[ ! -e $binfmt/register ]] && ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
    echo "cannot mount binfmt_misc on $binfmt"
    return 1
  fi
  if [[ ! -e $binfmt/qemu-i386 ]] &&
     ! printf ':qemu-i386:M::%s:%s:/usr/bin/qemu-i386-static:F\n' "$i386_elf_magic" "$i386_elf_mask" \
       2>/dev/null >"$binfmt/register"; then
    echo "cannot register QEMU for i386 programs in $binfmt"
    return 1
  fi
}

if ! bash "$here/runs-32-bit.sh" >/dev/null; then
  if ! why_not=$(emulate_i386) || ! why_not=$(bash "$here/runs-32-bit.sh"); then
    echo "deps.sh: wine32 not installed: $why_not"
    exit 0
  fi
  echo "deps.sh: this machine runs 32-bit code through QEMU's user-mode emulation"
fi
if ! dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed'; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    [[ $(id -u) -eq 0 ]] && dpkg --add-architecture i386
  fi
  install wine32:i386
fi

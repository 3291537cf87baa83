#!/usr/bin/env bash
# Exits 0 when this machine executes 32-bit x86 programs, which 32-bit Wine needs; otherwise says why and exits 1.
# It asks the kernel by running a tiny program, since a 64-bit kernel may have its 32-bit support switched off
# or refused by the hypervisor whatever the architecture's name says.
set -euo pipefail

probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT

# exit(42) through the 32-bit system call gate.
cat >"$probe_dir/probe.s" <<'ASM'
.globl _start
_start:
  movl $1, %eax
  movl $42, %ebx
  int $0x80
ASM
if ! as --32 "$probe_dir/probe.s" -o "$probe_dir/probe.o" 2>"$probe_dir/log" ||
   ! ld -m elf_i386 "$probe_dir/probe.o" -o "$probe_dir/probe" 2>>"$probe_dir/log"; then
  echo "cannot build the 32-bit probe: $(head -n 1 "$probe_dir/log")"
  exit 1
fi
status=0
"$probe_dir/probe" 2>"$probe_dir/log" || status=$?
if ((status != 42)); then
  reason=$(sed -e 's/^.*probe: //' "$probe_dir/log" | head -n 1)
  echo "this machine cannot execute 32-bit code (${reason:-exit status $status})"
  exit 1
fi

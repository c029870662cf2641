#!/usr/bin/env bash
# Installs what building and testing Kelvix needs, and only what is missing; quick when all is there.
set -euo pipefail

# The benchmark programs are built (and run once) by the tests too, so that they cannot rot:
# hence Google Benchmark and valgrind, whose callgrind.h they include. clang 14 and its runtime
# libraries build the fuzzer; clang-tidy 14 checks the sources (make tidy); llvm-dlltool makes the
# import library for Microsoft's linker, and lld-link with clang links the example as that toolchain would.
packages=(cmake make g++ python3 googletest libgtest-dev libpng-dev libstb-dev libbenchmark-dev valgrind g++-mingw-w64-i686
          wine wine32:i386 g++-mingw-w64-x86-64 wine64 chromium tmux clang-14 libclang-rt-14-dev clang-tidy-14
          llvm-14 lld-14)
# The stand-in's window is tested on an X server without a screen, and looked at through ImageMagick.
packages+=(xvfb imagemagick)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "bootstrap: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "bootstrap: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "bootstrap: done"

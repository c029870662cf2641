#!/usr/bin/env bash
# Installs what one purpose needs, and only what of it is missing; quick when all is there.
#   bootstrap.sh demo    the demo and any scene: the 32-bit DLL, the player, the stand-in, the preview tool
#   bootstrap.sh dist    the release: both DLLs and what packs them
#   bootstrap.sh test    every build and every test (the default)
# It says in one line what it installs and why.
set -euo pipefail
purpose=${1:-test}

# Each package with what it is for, in the words of the line that announces it.
declare -A reason=(
  [cmake]="configures the builds"
  [ninja-build]="runs the builds"
  [g++]="compiles the Linux tools"
  [g++-mingw-w64-i686]="the 32-bit DLL's runtime, headers and binary tools"
  [clang-14]="compiles both DLLs, the fuzzer and the Microsoft-style example"
  [lld-14]="links both DLLs and their PDBs, and the example as Microsoft's toolchain would"
  [wine]="runs Windows programs"
  [wine32:i386]="runs 32-bit Windows programs"
  [libstb-dev]="writes the PNG stills"
  [g++-mingw-w64-x86-64]="the 64-bit DLL's runtime, headers and binary tools"
  [wine64]="runs 64-bit Windows programs"
  [python3]="runs the test drivers and the release scripts"
  [googletest]="GoogleTest, built with each build"
  [libgtest-dev]="GoogleTest's headers"
  [libpng-dev]="reads the stills back"
  # The benchmark programs are built (and run once) by the tests too, so that they cannot rot.
  [libbenchmark-dev]="Google Benchmark"
  [valgrind]="counts the benchmarks' instructions"
  [chromium]="opens the preview page"
  [tmux]="the terminal view in a real terminal"
  [strace]="shows that each picture of the terminal view is one write"
  [libclang-rt-14-dev]="the sanitizers' runtime for clang"
  [clang-tidy-14]="make tidy"
  [llvm-14]="llvm-dlltool: the import library for Microsoft's linker; llvm-pdbutil and llvm-symbolizer read the PDBs"
  [osslsigncode]="signs the release's DLLs and executables (Authenticode)"
  [openssl]="makes the certificate the signing test signs with"
  # The stand-in's window is tested on an X server without a screen, and looked at through ImageMagick.
  [xvfb]="an X server for the window tests"
  [imagemagick]="screenshots of the window"
)

demo=(cmake ninja-build g++ g++-mingw-w64-i686 clang-14 lld-14 wine wine32:i386 libstb-dev)
case "$purpose" in
  demo)
    packages=("${demo[@]}")
    why="the demo" ;;
  dist)
    packages=("${demo[@]}" g++-mingw-w64-x86-64 python3 llvm-14 osslsigncode)
    why="the release" ;;
  test)
    packages=("${demo[@]}" g++-mingw-w64-x86-64 wine64 python3 googletest libgtest-dev libpng-dev libbenchmark-dev
              valgrind chromium tmux strace libclang-rt-14-dev clang-tidy-14 llvm-14 osslsigncode openssl xvfb imagemagick)
    why="the tests" ;;
  *)
    echo "usage: $0 demo|dist|test" >&2
    exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

described=()
for package in "${missing[@]}"; do described+=("$package (${reason[$package]})"); done
summary=$(printf '%s, ' "${described[@]}")
echo "bootstrap: installing for $why: ${summary%, }"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "bootstrap: not root and no sudo; install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
# apt's own chatter goes to a log, shown only when it fails.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bootstrap: installing ${missing[*]} failed" >&2
  exit 1
fi

#!/usr/bin/env bash
# Configures and builds a Windows preset with BUILD_TESTING=OFF from scratch, with nothing on PATH
# but CMake, Ninja, a shell and that preset's cross toolchain (clang and lld, and mingw-w64's
# runtime and binary tools), and with the test dependencies' packages disabled: the products must
# need no more than that (no GoogleTest, Python, wine, git or Google Benchmark), and no test may be
# defined.
#   check-dll-only-build.sh win32|win64 [JOBS]
set -euo pipefail
preset=${1:?win32 or win64}
jobs=${2:-4}
case "$preset" in
  win32) triple=i686-w64-mingw32 ;;
  win64) triple=x86_64-w64-mingw32 ;;
  *) echo "$0: no Windows preset $preset" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
build=build/dll-only-$preset
rm -rf "$build"
mkdir -p "$build/path"
for tool in cmake ninja sh clang-14 clang++-14 ld.lld-14; do ln -s "$(command -v "$tool")" "$build/path/$tool"; done
for tool in /usr/bin/"$triple"-*; do ln -s "$tool" "$build/path/"; done

only() { env -i HOME="$HOME" PATH="$PWD/$build/path" "$@"; }
if ! only cmake --preset "$preset" -B "$build" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
     -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$build/configure.log" 2>&1 ||
   ! only cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1; then
  echo "$preset with BUILD_TESTING=OFF does not build with CMake and the compiler alone:" >&2
  tail -n 20 "$build/configure.log" "$build/build.log" >&2 2>/dev/null || true
  exit 1
fi
# GoogleTest comes in as sources, not as a package: its options would be in the cache.
if grep -qiE '^(gtest|INSTALL_GTEST|BUILD_GMOCK)' "$build/CMakeCache.txt" || [ -e "$build/CTestTestfile.cmake" ]; then
  echo "$preset with BUILD_TESTING=OFF still configures tests or GoogleTest" >&2
  exit 1
fi
for product in kelvix.dll checked/kelvix.dll kelvix-play.exe; do
  if [ ! -f "$build/$product" ]; then echo "$preset with BUILD_TESTING=OFF made no $product" >&2; exit 1; fi
done
echo "$preset with BUILD_TESTING=OFF: built with CMake and the compiler alone"

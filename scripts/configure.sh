#!/usr/bin/env bash
# Configures one preset's build quietly: CMake's own lines are shown only when it fails.
#   configure.sh PRESET products   a build folder made new holds the products alone (BUILD_TESTING
#                                  OFF); one already configured is left as it is, tests and all
#   configure.sh PRESET tests      the build with its tests and benchmarks
# A folder configured by another generator (an older checkout's Makefiles) is configured afresh;
# what else it holds, a wine prefix for one, stays.
set -euo pipefail
preset=${1:?preset}
want=${2:?products or tests}
cd "$(dirname "$0")/.."
# Every preset builds in build/PRESET (tests/presets/check_presets.py holds them to it).
build=build/$preset
cache=$build/CMakeCache.txt

if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  rm -rf "$cache" "$build/CMakeFiles"
fi

case "$want" in
  products)
    [ -f "$cache" ] && exit 0
    options=(-DBUILD_TESTING=OFF) ;;
  tests)
    options=(-DBUILD_TESTING=ON) ;;
  *)
    echo "usage: $0 PRESET products|tests" >&2
    exit 2 ;;
esac

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cmake --preset "$preset" "${options[@]}" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi

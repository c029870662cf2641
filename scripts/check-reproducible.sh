#!/usr/bin/env bash
# Builds the release of the committed HEAD twice, each time from a fresh clone in a folder of its
# own, and checks that the two archives are the same bytes: nothing of the time or the place of a
# build may reach the files a game developer gets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse HEAD)
jobs=${JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for copy in first second; do
  git clone -q --no-checkout "$root" "$work/$copy"
  git -C "$work/$copy" checkout -q "$commit"
  (
    cd "$work/$copy"
    # As make dist builds them: the products alone, every one of them.
    for preset in win32 win64; do
      cmake --preset "$preset" -DBUILD_TESTING=OFF >/dev/null
      cmake --build --preset "$preset" -j "$jobs" >/dev/null
    done
    python3 scripts/make_dist.py --source . --x86 build/win32 --x64 build/win64 --out dist >/dev/null
  )
done

first=$(ls "$work"/first/dist/kelvix-*.zip)
second=$(ls "$work"/second/dist/kelvix-*.zip)
if cmp -s "$first" "$second"; then
  echo "reproducible: two builds of $commit give $(basename "$first") with sha256 $(sha256sum "$first" | cut -d' ' -f1)"
else
  echo "two builds of $commit give different archives" >&2
  exit 1
fi

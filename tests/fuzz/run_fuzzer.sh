#!/usr/bin/env bash
# Runs the call-sequence fuzzer, starting from the committed seeds.
#   run_fuzzer.sh BUILD runs COUNT       COUNT executions with a fixed random seed, learning nothing
#                                        beyond this run: what CI runs
#   run_fuzzer.sh BUILD seconds SECONDS  as long as asked, keeping what it finds new in BUILD/corpus
# A finding is written into BUILD/findings; `kelvix-fuzz-calls describe` prints it as a seed.
set -euo pipefail
build=${1:?build folder}
mode=${2:?runs or seconds}
amount=${3:?how many}
seeds=$(cd "$(dirname "$0")" && pwd)/seeds

rm -rf "$build/seed-corpus"
"$build/kelvix-fuzz-calls" encode "$build/seed-corpus" "$seeds"/*.calls
mkdir -p "$build/findings"
options=(-max_len=1024 -print_final_stats=1 -artifact_prefix="$build/findings/")

case "$mode" in
  runs)
    work=$build/bounded-corpus
    rm -rf "$work" && mkdir -p "$work"
    exec "$build/kelvix_fuzz" "${options[@]}" -seed=1 -runs="$amount" "$work" "$build/seed-corpus"
    ;;
  seconds)
    mkdir -p "$build/corpus"
    exec "$build/kelvix_fuzz" "${options[@]}" -max_total_time="$amount" "$build/corpus" "$build/seed-corpus"
    ;;
  *)
    echo "usage: $0 BUILD runs COUNT | BUILD seconds SECONDS" >&2
    exit 2
    ;;
esac

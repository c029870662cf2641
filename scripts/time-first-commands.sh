#!/usr/bin/env bash
# Times the README's two commands as a newcomer meets them: `make demo` and `make test`, each in a
# fresh clone of HEAD of its own; prints the figures and the machine they came from.
#   time-first-commands.sh [--cores N] [--only demo|test] [--keep]
# --cores N pins the commands to the first N processors (taskset) and builds with JOBS=N, as on
# an N-core laptop; --only times one of them; --keep leaves the clones (their folder is printed).
# Each command's output goes to a log beside its clone. Packages the bootstrap installs are part of
# the figures; once they are all installed, the figures are the builds and the tests alone. The
# load averages printed at the end tell whether something else ran on the machine meanwhile.
set -euo pipefail
cores=""
commands=(demo test)
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cores) cores=${2:?number of cores}; shift 2 ;;
    --only)
      case "${2:-}" in demo|test) commands=("$2") ;; *) echo "--only demo or --only test" >&2; exit 2 ;; esac
      shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--cores N] [--only demo|test] [--keep]" >&2; exit 2 ;;
  esac
done

source=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source" rev-parse --short HEAD)  # what the clones hold, however long they take
work=$(mktemp -d -t kelvix-first-commands.XXXXXX)
trap '[ $keep -eq 1 ] || rm -rf "$work"' EXIT

pin=()
jobs=$(nproc)
if [ -n "$cores" ]; then
  pin=(taskset -c "0-$((cores - 1))")
  jobs=$cores
fi

# Seconds as "M min S s".
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

declare -A took status
for command in "${commands[@]}"; do
  clone=$work/$command/kelvix
  git clone --quiet --no-hardlinks "$source" "$clone"
  start=$(date +%s)
  if (cd "$clone" && "${pin[@]}" make "$command" JOBS="$jobs" </dev/null >"$work/make-$command.log" 2>&1); then
    status[$command]=passed
  else
    status[$command]="FAILED (see $work/make-$command.log)"
    keep=1
  fi
  took[$command]=$(($(date +%s) - start))
done

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "commit:    $commit"
echo "machine:   $cpu, ${cores:-$(nproc)} of $(nproc) cores used, $(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo)," \
     "$(. /etc/os-release && echo "$PRETTY_NAME")"
echo "load:      $(cut -d ' ' -f 1-3 /proc/loadavg) (1, 5 and 15 minute averages at the end)"
failed=0
for command in "${commands[@]}"; do
  echo "make $command: $(minutes "${took[$command]}") ${status[$command]}"
  [ "${status[$command]}" = passed ] || failed=1
done
[ $keep -eq 1 ] && echo "clones and logs: $work"
[ $failed -eq 0 ]

#!/usr/bin/env python3
"""Counts the instructions of Kelvix's cycles and of the ideal painter's under callgrind, and
checks the targets.

    count_instructions.py PROGRAM

Runs PROGRAM (kelvix-instructions) under `valgrind --tool=callgrind` with a bare environment
(`env -i`), so that the counts repeat exactly from one run to the next. The program switches
collection on around its measured loops only and dumps each loop under a name such as
"cycle keyboard kelvix 1600" (the last word the repetitions). Prints the tables, then whether
each target holds, and ends with one line per cycle for scripts:

    ratio CYCLE KELVIX IDEAL RATIO

Exits with 1 when a target is missed.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

CYCLES = ("keyboard", "mouse", "mousepad", "headset", "frame", "keys")
# The most instructions Kelvix may take above the ideal painter in each cycle. Most of the ideal is
# code both share (the painters, the floating-point guard of every call, the SDK calls), so what
# Kelvix adds is measured as a difference rather than a ratio.
OVERHEAD_TARGETS = {"keyboard": 250, "mouse": 90, "mousepad": 90, "headset": 60, "frame": 500, "keys": 220}


def run_under_callgrind(program):
    valgrind = shutil.which("valgrind")
    if valgrind is None:
        sys.exit("count_instructions: valgrind is not installed (make bootstrap installs it)")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        command = ["env", "-i", valgrind, "--tool=callgrind", "--collect-atstart=no",
                   f"--callgrind-out-file={out}", os.path.abspath(program)]
        finished = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if finished.returncode != 0:
            sys.stderr.write(finished.stdout + finished.stderr)
            sys.exit(f"count_instructions: {program} failed under callgrind")
        return read_dumps(folder)


def read_dumps(folder):
    """Instructions per repetition of each dumped loop, by its name without the repetitions."""
    counts = {}
    # In the order the program dumped them: callgrind.out.1, callgrind.out.2, ...
    dumps = sorted(os.listdir(folder), key=lambda name: int(re.sub(r"\D", "", name) or 0))
    for name in dumps:
        label, total = None, None
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as dump:
            for line in dump:
                if line.startswith("desc: Trigger: Client Request: "):
                    label = line[len("desc: Trigger: Client Request: "):].strip()
                elif line.startswith("totals:") or (total is None and line.startswith("summary:")):
                    total = int(line.split()[1])
        if label is None or total is None:
            continue  # the dump made when the program ends holds nothing measured
        *words, repetitions = label.split()
        counts[" ".join(words)] = total / int(repetitions)
    return counts


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    counts = run_under_callgrind(sys.argv[1])

    def count(name):
        if name not in counts:
            sys.exit(f"count_instructions: no count for {name!r}")
        return counts[name]

    toggles = count("baseline toggles")
    print("Instructions per cycle (callgrind, only the measured loops counted)")
    print(f"{'cycle':<10} {'Kelvix':>8} {'ideal':>8} {'ratio':>6} {'above':>6}  target")
    rows, missed = [], []
    for cycle in CYCLES:
        kelvix, ideal = round(count(f"cycle {cycle} kelvix")), round(count(f"cycle {cycle} ideal"))
        ratio, above = kelvix / ideal, kelvix - ideal
        met = above <= OVERHEAD_TARGETS[cycle]
        if not met:
            missed.append(cycle)
        print(f"{cycle:<10} {kelvix:>8} {ideal:>8} {ratio:>6.2f} {above:>+6d}  "
              f"at most {OVERHEAD_TARGETS[cycle]} above the ideal: {'met' if met else 'MISSED'}")
        rows.append(f"ratio {cycle} {kelvix} {ideal} {ratio:.2f}")

    print()
    print("Instructions per ADD export alone (the allocation included, its END not)")
    for name in (n for n in counts if n.startswith("add ")):
        print(f"  {name[4:]:<40} {round(counts[name] - toggles):>6}")

    print()
    print("The floating-point guard alone, per export call")
    print(f"  {'in the settings Kelvix computes in':<40} {round(count('guard usual') - toggles):>6}")
    print(f"  {'in a debug build of the game':<40} {round(count('guard debug') - toggles):>6}")

    print()
    print("The locks, per export call, uncontended")
    print(f"  {'the lock of a device':<40} {round(count('lock device') - toggles):>6}")
    print(f"  {'a device export: guard and lock':<40} {round(count('scope device') - toggles):>6}")
    print(f"  {'RAZER_INIT, RAZER_FREE: guard, 5 locks':<40} {round(count('scope library') - toggles):>6}")

    print()
    print("Display with N headset colours listed: instructions, and per listed effect")
    for listed in (1, 10, 100, 1000):
        total = count(f"display {listed}")
        print(f"  {listed:>5} {round(total):>8} {total / listed:>8.1f}")

    print()
    print("Adding n effects of random priorities: instructions per effect added")
    for added in (10, 100, 1000):
        total = count(f"add_random {added}") - toggles
        print(f"  {added:>5} {total / added:>8.1f}")

    print()
    print("targets: " + ("all met" if not missed else "MISSED for " + ", ".join(missed)))
    for row in rows:
        print(row)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())

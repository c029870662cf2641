#!/usr/bin/env python3
"""make bench-delivery: both DLLs under wine against the timing SDK at 0, 2, 10 and 20 ms a call,
in both modes, a table of what a game sees, and the targets checked as ratios within this run.
    run_bench.py WINE_RUN BUILD_FOLDER... (each build/WIN with its wineprefix)"""
import os
import subprocess
import sys

CALL_MS = (0, 2, 10, 20)
MODES = (0, 1)
SECONDS = "1"


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def run(wine_run, build, mode, call_ms):
    folder = os.path.join(build, "bench-delivery")
    env = dict(os.environ, KELVIX_BENCH_CALL_MS=str(call_ms))
    program = os.path.join(folder, "delivery_bench.exe")
    completed = subprocess.run([wine_run, os.path.join(build, "wineprefix"), program,
                                wine_path(os.path.join(build, "kelvix.dll")), str(mode), SECONDS],
                               cwd=folder, env=env, capture_output=True, text=True, timeout=600)
    results = {}
    for line in completed.stdout.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "result":
            results[parts[1]] = float(parts[2])
    if completed.returncode != 0 or not results:
        sys.exit(f"{program} mode {mode} at {call_ms} ms failed: {completed.stdout}{completed.stderr}")
    return results


def main():
    wine_run, builds = sys.argv[1], sys.argv[2:]
    missed = []
    print("| DLL | mode | ms a call | display median | 99th | 99.9th | worst (ms) | late frames of 60 Hz | "
          "SDK frames a second per device | newest frame's age at the SDK, median / worst (ms) |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for build in builds:
        name = os.path.basename(build.rstrip("/"))
        measured = {}
        for mode in MODES:
            for call_ms in CALL_MS:
                r = run(wine_run, build, mode, call_ms)
                measured[(mode, call_ms)] = r
                print(f"| {name} | {mode} | {call_ms} | {r['display_median_ms']:.4f} | {r['display_p99_ms']:.4f} | "
                      f"{r['display_p999_ms']:.4f} | {r['display_worst_ms']:.3f} | {r['late_frames']:.0f} of "
                      f"{r['frames_of_60']:.0f} | {r['sdk_frames_per_second']:.0f} | "
                      f"{r['newest_age_median_ms']:.2f} / {r['newest_age_worst_ms']:.2f} |", flush=True)
        background = {call_ms: measured[(1, call_ms)] for call_ms in CALL_MS}
        slow, instant = background[20], background[0]
        # Ratios within one run: a machine's speed cancels out. A floor of 0.05 ms keeps a display
        # of a few microseconds from making noise into a ratio.
        ratio = max(slow["display_p999_ms"], 0.05) / max(instant["display_p999_ms"], 0.05)
        checks = [
            (ratio <= 1.5, f"{name}: mode 1's 99.9th percentile display at 20 ms a call is {ratio:.2f} times that at 0 ms (target 1.5)"),
            (slow["late_frames"] == 0, f"{name}: mode 1 at 20 ms a call: {slow['late_frames']:.0f} frames of the 60 Hz game late (target 0)"),
        ]
        for call_ms, r in background.items():
            checks.append((r["sdk_frames_per_second"] <= 101.0,
                           f"{name}: mode 1 at {call_ms} ms a call: {r['sdk_frames_per_second']:.0f} frames a second to one device (target 100)"))
            limit = 10.0 + 3 * call_ms + 2.0  # 10 ms, three calls, and the clock's and the scheduler's grain
            checks.append((r["newest_age_worst_ms"] <= limit,
                           f"{name}: mode 1 at {call_ms} ms a call: the newest frame was {r['newest_age_worst_ms']:.1f} ms old at the SDK (target {limit:.0f})"))
        for met, text in checks:
            print(("met: " if met else "missed: ") + text)
            if not met:
                missed.append(text)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())

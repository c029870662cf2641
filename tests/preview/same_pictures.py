#!/usr/bin/env python3
"""The Windows kelvix-preview.exe, run under wine, and the Linux tool make the same page and the
same PNG bytes from one frame log.

  same_pictures.py --native TOOL --windows EXE --wine "WINE-RUN PREFIX" --folder DIR
"""
import argparse
import filecmp
import os
import shlex
import shutil
import subprocess
import sys

# Four frames: every device in several colours, a keyless cell lit, one device left as it was.
LOG = """kelvix frame log 1
0.000 keyboard 000000FF*22 0000FF00*22 00FF0000*22 00FFFFFF*22 00808080*22 00102030*22
0.250 mouse 0000FFFF*63
0.500 mousepad 00FF00FF*15
0.750 headset 00FFFF00*5
40.000 keyboard 00000000*60 00FFFFFF 00000000*71
40.250 mouse 00000000*9 0000FF00 00000000*53
80.000 mousepad 00123456*7 00FFFFFF 00654321*7
120.500 headset 00000000*5
"""


def run(command, folder):
    result = subprocess.run(command, cwd=folder, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if result.returncode != 0:
        sys.exit(f"{' '.join(command)}: exit code {result.returncode}\n{result.stdout.decode(errors='replace')}")


def files(folder):
    found = []
    for root, _, names in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, name), folder) for name in names]
    return sorted(found)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", required=True)
    parser.add_argument("--windows", required=True)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--folder", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.folder, ignore_errors=True)
    os.makedirs(args.folder)
    with open(os.path.join(args.folder, "frames.log"), "w", newline="\n") as log:
        log.write(LOG)
    shutil.copy(args.windows, args.folder)
    run([args.native, "--out", "linux", "frames.log"], args.folder)
    run(shlex.split(args.wine) + [os.path.basename(args.windows), "--out", "windows", "frames.log"], args.folder)

    linux, windows = os.path.join(args.folder, "linux"), os.path.join(args.folder, "windows")
    problems = []
    if files(linux) != files(windows):
        problems.append(f"the Linux tool wrote {files(linux)}, the Windows one {files(windows)}")
    for name in files(linux):
        if name in files(windows) and not filecmp.cmp(os.path.join(linux, name), os.path.join(windows, name), shallow=False):
            problems.append(f"{name} differs")
    if "stills/frame-0004.png" not in files(linux):
        problems.append(f"expected four stills, found {files(linux)}")
    if problems:
        sys.exit("\n".join(problems))
    shutil.rmtree(args.folder)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Holds the floors and walls of the source tree: every quoted #include of every source file is
found as the compiler finds it, and the folder it lands in must be one that the including file's
folder may use (the README's layout section says the same in words).

    include_walls.py SOURCE_ROOT

Prints one line for each include that climbs a floor or crosses a wall, and for each it cannot
find, and exits with 1 when there is any.
"""
import os
import re
import sys

INTERFACE = ("src/interface", "include")
LIBRARY = ("src/platform", "src/binding", "src/delivery", "src/effects", "src/keyboard", "src/mouse", "src/mousepad",
           "src/library") + INTERFACE

# What each folder may include besides its own files. A folder not named here may include nothing.
ALLOWED = {
    "include": (),
    "src/interface": ("include",),
    "src/platform": (),
    "src/binding": ("src/platform",) + INTERFACE,
    # The sending thread sends through the binding, on the platform's thread and lock.
    "src/delivery": ("src/platform", "src/binding") + INTERFACE,
    # The effects paint from the devices' records alone: what shows a frame is the library's.
    "src/effects": INTERFACE,
    # The devices' effects do not know each other, the platform, the binding or anything above them.
    "src/keyboard": ("src/effects",) + INTERFACE,
    "src/mouse": ("src/effects",) + INTERFACE,
    "src/mousepad": ("src/effects",) + INTERFACE,
    "src/library": ("src/platform", "src/binding", "src/delivery", "src/effects", "src/keyboard", "src/mouse",
                    "src/mousepad") + INTERFACE,
    "src/exports": LIBRARY,
    "src/checked": LIBRARY,
    # The stand-in plays the SDK: its procedures know the SDK's list and the devices' records, and
    # nothing else of Kelvix. They tell the preview (standin/) what happens, and the preview hands the
    # views what they show: the frames, through the frame mailbox both views share, and the watch's
    # notes for the window's status line. No view knows the SDK, nor the other view.
    "standin": ("standin/terminal", "standin/window"),
    "standin/sdk": ("standin",) + INTERFACE,
    "standin/terminal": ("standin", "standin/layout"),
    "standin/window": ("standin", "standin/layout"),
    # The layout places the stand-in's virtual devices.
    "standin/layout": ("standin",),
    # The player reaches Kelvix as a game does, loading it with the platform layer's safe search.
    "tools/play": ("src/platform",) + INTERFACE,
    # The preview tool reads what the stand-in writes, in the stand-in's shapes.
    "tools/preview": ("standin", "standin/layout"),
    "examples": ("include",),
    # The benchmarks measure the library from inside it, in the settings the tests set.
    "bench": LIBRARY + ("standin/sdk", "tests/support"),
}

# Where the builds look for quoted includes, after the including file's own folder.
SEARCH = ("src", "src/interface", "include", "standin", "standin/layout", "tools/play", "tools/preview",
          "tests/support", "bench")

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp")


def folder_of(root, path):
    return os.path.relpath(os.path.dirname(path), root).replace(os.sep, "/")


def rules_for(folder):
    """The folder whose rules apply (the nearest named one), or None for the tests, which may use all."""
    if folder == "tests" or folder.startswith("tests/"):
        return None
    if folder in ALLOWED:
        return folder
    parent = os.path.dirname(folder)
    return rules_for(parent) if parent else ""


def find(root, including, name):
    for base in (os.path.dirname(including),) + tuple(os.path.join(root, folder) for folder in SEARCH):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def faults(root):
    found = []
    for folder, _, files in os.walk(root):
        relative = os.path.relpath(folder, root).replace(os.sep, "/")
        if relative.startswith(("build", ".")) and relative != ".":
            continue
        for file in sorted(files):
            if not file.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, file)
            rules = rules_for(folder_of(root, path))
            if rules is None:
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    where = f"{os.path.relpath(path, root)}:{number}"
                    target = find(root, path, match.group(1))
                    if target is None:
                        found.append(f'{where}: "{match.group(1)}" is not found where the builds look')
                        continue
                    into = folder_of(root, target)
                    if into != rules and into not in ALLOWED.get(rules, ()):
                        found.append(f'{where}: "{match.group(1)}" reaches {into}/, which {rules or "this folder"}/ '
                                     f"may not use")
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = faults(os.path.abspath(sys.argv[1]))
    for fault in found:
        print(fault)
    print(f"{len(found)} include(s) out of place" if found else "every include keeps to its floor")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Packs the release a game developer drops in: dist/kelvix-VERSION.zip with both DLLs, their
checked builds for development, their import libraries and debug information, the header, the CMake package, the examples, the
integration guide, the licences, the scene player and the SDK stand-in for previews, and a
checksum file.

    make_dist.py --source SOURCE_TREE --x86 BUILD_WIN32 --x64 BUILD_WIN64 --out FOLDER

Every entry is inside one folder, kelvix-VERSION/, so that unpacking it makes that folder and no
more. The archive depends on nothing but those files: entries in one fixed order, every one with the same
date and permissions, so that two builds of one commit give the same bytes.
"""
import argparse
import glob
import hashlib
import os
import sys
import zipfile

# The earliest date a zip entry can hold; no entry carries the time it was packed.
ENTRY_DATE = (1980, 1, 1, 0, 0, 0)
REGULAR_FILE = 0o100644
PROGRAM_FILE = 0o100755
CHECKSUMS = "SHA256SUMS"
# The SDK library each processor's build loads, and its stand-in is built as.
PROCESSORS = {"x86": "RzChromaSDK.dll", "x64": "RzChromaSDK64.dll"}

# What the release holds. From the source tree: {path in the archive: path in the tree}; a name
# ending in "/" takes every file that the tree's pattern matches.
FROM_SOURCE = {
    "INTEGRATION.md": "docs/INTEGRATION.md",
    "LICENSE": "LICENSE",
    "THIRD-PARTY-NOTICES": "THIRD-PARTY-NOTICES",
    "include/kelvix.h": "include/kelvix.h",
    "cmake/kelvix-config.cmake": "cmake/package/kelvix-config.cmake",
    "examples/": "examples/*",
    "preview/": "scenes/*.scene",
}
# From each processor's build: {path in the archive: path in the build}, with {processor} and
# {sdk} (the SDK library's name) filled in for each.
FROM_EACH_BUILD = {
    "{processor}/kelvix.dll": "kelvix.dll",
    "{processor}/checked/kelvix.dll": "checked/kelvix.dll",
    "{processor}/checked/kelvix.dll.debug": "checked/kelvix.dll.debug",
    "{processor}/kelvix.dll.debug": "kelvix.dll.debug",
    "{processor}/kelvix.lib": "kelvix.lib",
    "{processor}/libkelvix.dll.a": "libkelvix.dll.a",
    "preview/{processor}/kelvix-play.exe": "kelvix-play.exe",
    "preview/{processor}/kelvix-preview.exe": "kelvix-preview.exe",
    "preview/{processor}/{sdk}": "standin-sdk/{sdk}",
}
# The same in both builds, taken from the x86 one: {path in the archive: path in the build}.
FROM_EITHER_BUILD = {
    "cmake/kelvix-config-version.cmake": "kelvix-config-version.cmake",
}


def version_of(build):
    with open(os.path.join(build, "kelvix-version.txt"), encoding="utf-8") as f:
        return f.read().strip()


def release_files(source, builds):
    """{path in the archive: path on disk}, for everything but the checksum file."""
    files = {}
    for name, path in FROM_SOURCE.items():
        if name.endswith("/"):
            for match in glob.glob(os.path.join(source, path)):
                if os.path.isfile(match):
                    files[name + os.path.basename(match)] = match
        else:
            files[name] = os.path.join(source, path)
    for processor, sdk_library in PROCESSORS.items():
        for name, path in FROM_EACH_BUILD.items():
            files[name.format(processor=processor, sdk=sdk_library)] = os.path.join(
                builds[processor], path.format(processor=processor, sdk=sdk_library))
    for name, path in FROM_EITHER_BUILD.items():
        files[name] = os.path.join(builds["x86"], path)
    return files


def add(bundle, name, data, mode):
    """One entry, with nothing in it that depends on when or where it was packed."""
    info = zipfile.ZipInfo(name, date_time=ENTRY_DATE)
    info.create_system = 3  # unix, so that the permissions are read
    info.external_attr = mode << 16
    info.compress_type = zipfile.ZIP_DEFLATED
    bundle.writestr(info, data, compresslevel=9)


def pack(files, archive, folder):
    """Writes ARCHIVE from FILES, in name order, with the checksum file last, every entry inside the
    one FOLDER, as archives are unpacked. The checksums name the files within it."""
    checksums = []
    partial = archive + ".partial"
    with zipfile.ZipFile(partial, "w") as bundle:
        for name in sorted(files):
            with open(files[name], "rb") as f:
                data = f.read()
            checksums.append(f"{hashlib.sha256(data).hexdigest()}  {name}\n")
            add(bundle, f"{folder}/{name}", data, PROGRAM_FILE if name.endswith((".dll", ".exe")) else REGULAR_FILE)
        add(bundle, f"{folder}/{CHECKSUMS}", "".join(checksums).encode("utf-8"), REGULAR_FILE)
    os.replace(partial, archive)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--x86", required=True, help="the 32-bit Windows build folder")
    parser.add_argument("--x64", required=True, help="the 64-bit Windows build folder")
    parser.add_argument("--out", required=True, help="the folder the archive goes to")
    arguments = parser.parse_args()
    builds = {"x86": arguments.x86, "x64": arguments.x64}

    versions = {processor: version_of(build) for processor, build in builds.items()}
    if len(set(versions.values())) != 1:
        sys.exit(f"the builds carry different versions {versions}: configure both from one tree")
    files = release_files(arguments.source, builds)
    missing = [path for path in files.values() if not os.path.isfile(path)]
    if missing:
        sys.exit(f"not built: {', '.join(missing)}")

    os.makedirs(arguments.out, exist_ok=True)
    folder = f"kelvix-{versions['x86']}"
    archive = os.path.join(arguments.out, f"{folder}.zip")
    pack(files, archive, folder)
    print(archive)
    return 0


if __name__ == "__main__":
    sys.exit(main())

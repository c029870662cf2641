#!/usr/bin/env python3
"""Packs the release twice from the two Windows builds and checks it: the same bytes both times,
every entry inside the one folder kelvix-VERSION/, the expected files, each binary of the processor its folder names and of the release's version,
a checksum file that matches, a guide that names every export and both SDK libraries, each
kelvix.dll without debug sections, naming the debug file beside it with that file's checksum, and
no file a player or a game developer reads that sends them to Kelvix's source tree.

    check_release.py --source SOURCE_TREE --x86 BUILD_WIN32 --x64 BUILD_WIN64
"""
import argparse
import hashlib
import os
import re
import subprocess
import struct
import sys
import tempfile
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from def_file import exported_names  # noqa: E402
from pe_file import PeFile  # noqa: E402

EXPECTED = ["INTEGRATION.md", "SHA256SUMS", "LICENSE", "THIRD-PARTY-NOTICES", "include/kelvix.h",
            "cmake/kelvix-config.cmake", "cmake/kelvix-config-version.cmake",
            "examples/CMakeLists.txt", "examples/game_loop.c", "examples/plugin_loader.c",
            "preview/x86/kelvix-play.exe", "preview/x86/kelvix-preview.exe", "preview/x86/RzChromaSDK.dll",
            "preview/x64/kelvix-play.exe", "preview/x64/kelvix-preview.exe", "preview/x64/RzChromaSDK64.dll"]
EXPECTED += [f"{processor}/{name}" for processor in ("x86", "x64")
             for name in ("kelvix.dll", "checked/kelvix.dll", "kelvix.dll.debug", "checked/kelvix.dll.debug", "kelvix.lib",
                          "libkelvix.dll.a")]


def pack(source, builds, out):
    script = os.path.join(source, "scripts", "make_dist.py")
    packed = subprocess.run([sys.executable, script, "--source", source, "--x86", builds["x86"], "--x64", builds["x64"],
                             "--out", out], stdout=subprocess.PIPE, text=True)
    if packed.returncode != 0:
        sys.exit("make_dist.py failed")
    return packed.stdout.strip()


def binary_problems(name, data, version):
    """A .dll or .exe must be of the processor its folder names and carry the release's version."""
    processor = next(part for part in name.split("/") if part in ("x86", "x64"))
    with tempfile.NamedTemporaryFile(suffix=os.path.splitext(name)[1]) as f:
        f.write(data)
        f.flush()
        pe = PeFile(f.name)
        resource = pe.version_resource()
    problems = []
    if pe.processor != processor:
        problems.append(f"{name} is {pe.processor}")
    if resource is None or resource[1].get("ProductVersion") != version:
        problems.append(f"{name} does not carry version {version}")
    if any(pe.timestamps().values()):
        problems.append(f"{name} carries a time stamp")
    return problems


def debug_link_problems(contents, folder):
    """FOLDER's kelvix.dll (the shipped one, or the checked one in checked/) carries no debug sections
    of its own; its .gnu_debuglink names kelvix.dll.debug, padded to 4 bytes, then the CRC-32 of the
    debug file beside it that belongs to it."""
    dll = contents.get(f"{folder}/kelvix.dll", b"")
    debug = contents.get(f"{folder}/kelvix.dll.debug", b"")
    name = b"kelvix.dll.debug\0"
    at = dll.find(name)
    if at < 0:
        return [f"{folder}/kelvix.dll does not name kelvix.dll.debug"]
    problems = []
    checksum_at = (at + len(name) + 3) // 4 * 4
    if struct.unpack_from("<I", dll, checksum_at)[0] != zlib.crc32(debug):
        problems.append(f"{folder}/kelvix.dll.debug is not the debug file of {folder}/kelvix.dll")
    if b".debug_info" in dll or b".debug_info" not in debug:
        problems.append(f"{folder}/kelvix.dll keeps debug sections, or kelvix.dll.debug has none")
    return problems


# What only a checkout of the source tree has: its make targets and its build folders. The debug
# files are the exception: they name the tree's files, as they must.
SOURCE_TREE = re.compile(rb"(?<![A-Za-z])make (demo|test|dist|play)\b|build[/\\]+win(32|64)")


def source_tree_problems(contents):
    return [f"{name} speaks of the source tree: {match.group().decode('latin-1')}"
            for name, data in contents.items() if not name.endswith(".debug")
            for match in [SOURCE_TREE.search(data)] if match]


def guide_problems(guide, source):
    exports = re.findall(r"^\s*X\((\w+),", open(os.path.join(source, "src", "interface", "export_table.h")).read(), re.M)
    problems = [f"the guide does not name {export}" for export in exports if f"`{export}`" not in guide]
    problems += [f"the guide does not name {library}" for library in ("RzChromaSDK.dll", "RzChromaSDK64.dll")
                 if library not in guide]
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--x86", required=True)
    parser.add_argument("--x64", required=True)
    arguments = parser.parse_args()
    builds = {"x86": arguments.x86, "x64": arguments.x64}
    with open(os.path.join(arguments.x86, "kelvix-version.txt"), encoding="utf-8") as f:
        version = f.read().strip()

    with tempfile.TemporaryDirectory(prefix="kelvix-release-") as folder:
        first = pack(arguments.source, builds, os.path.join(folder, "first"))
        second = pack(arguments.source, builds, os.path.join(folder, "second"))
        problems = []
        if os.path.basename(first) != f"kelvix-{version}.zip":
            problems.append(f"the archive is {os.path.basename(first)}, not kelvix-{version}.zip")
        with open(first, "rb") as a, open(second, "rb") as b:
            if a.read() != b.read():
                problems.append("two packings of the same builds differ")

        top = f"kelvix-{version}/"
        with zipfile.ZipFile(first) as bundle:
            entries = bundle.namelist()
            outside = [name for name in entries if not name.startswith(top) or name == top]
            if outside:
                problems.append(f"entries outside the folder {top}: {outside}")
            names = [name[len(top):] for name in entries if name.startswith(top)]
            contents = {name: bundle.read(top + name) for name in names}
            dated = [info.filename for info in bundle.infolist() if info.date_time != (1980, 1, 1, 0, 0, 0)]
        missing = [name for name in EXPECTED if name not in names]
        if missing:
            problems.append(f"missing {missing}")
        if not any(name.startswith("preview/") and name.endswith(".scene") for name in names):
            problems.append("no scene to preview")
        if dated:
            problems.append(f"entries with a date of their own: {dated}")

        listed = {}
        for line in contents.get("SHA256SUMS", b"").decode("utf-8").splitlines():
            digest, _, name = line.partition("  ")
            listed[name] = digest
        for name, data in contents.items():
            if name != "SHA256SUMS" and listed.get(name) != hashlib.sha256(data).hexdigest():
                problems.append(f"SHA256SUMS does not match {name}")
            if name.endswith((".dll", ".exe")):
                problems += binary_problems(name, data, version)
        for processor in ("x86", "x64"):
            problems += debug_link_problems(contents, processor)
            problems += debug_link_problems(contents, f"{processor}/checked")
        problems += guide_problems(contents.get("INTEGRATION.md", b"").decode("utf-8"), arguments.source)
        problems += source_tree_problems(contents)

    for problem in problems:
        print(problem)
    print(f"{len(names)} files in kelvix-{version}.zip")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

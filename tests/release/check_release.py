#!/usr/bin/env python3
"""Packs the release twice from the two Windows builds and checks it: the same bytes both times,
every entry inside the one folder kelvix-VERSION/, the expected files, each binary of the processor
its folder names, of the release's version, with the licence's copyright line and stamped with the
commit's time, a checksum file that matches, a guide that names every export and both SDK
libraries and why each DLL imports each procedure it imports, a README that names every folder and
the guide's first steps, each kelvix.dll without debug sections, naming the debug file beside it
with that file's checksum and the PDB beside it with that PDB's own GUID and age, a symbol store
holding each DLL and PDB under those keys, no file that names the folder it was built in, and no
file a player or a game developer reads that sends them to Kelvix's source tree.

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
from pe_file import PeFile  # noqa: E402

EXPECTED = ["README.md", "INTEGRATION.md", "SHA256SUMS", "LICENSE", "THIRD-PARTY-NOTICES", "include/kelvix.h",
            "cmake/kelvix-config.cmake", "cmake/kelvix-config-version.cmake",
            "examples/CMakeLists.txt", "examples/game_loop.c", "examples/plugin_loader.c",
            "preview/x86/kelvix-play.exe", "preview/x86/kelvix-preview.exe", "preview/x86/RzChromaSDK.dll",
            "preview/x64/kelvix-play.exe", "preview/x64/kelvix-preview.exe", "preview/x64/RzChromaSDK64.dll"]
EXPECTED += [f"{processor}/{name}" for processor in ("x86", "x64")
             for name in ("kelvix.dll", "checked/kelvix.dll", "kelvix.dll.debug", "checked/kelvix.dll.debug", "kelvix.pdb",
                          "checked/kelvix.pdb", "kelvix.lib", "libkelvix.dll.a")]
# Where a binary's Authenticode signature is.
CERTIFICATE_DIRECTORY = 4
# Each kelvix.dll, and the PDB beside it.
DLL_FOLDERS = [f"{processor}{checked}" for processor in ("x86", "x64") for checked in ("", "/checked")]


def commit_time(source):
    """The time the binaries must carry: SOURCE_DATE_EPOCH, or the commit's."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", source, "log", "-1", "--format=%ct"], check=True, stdout=subprocess.PIPE,
                              text=True).stdout)


def licence_copyright(source):
    with open(os.path.join(source, "LICENSE"), encoding="utf-8") as f:
        return next(line.strip() for line in f if line.startswith("Copyright "))


def pack(source, builds, out):
    script = os.path.join(source, "scripts", "make_dist.py")
    packed = subprocess.run([sys.executable, script, "--source", source, "--x86", builds["x86"], "--x64", builds["x64"],
                             "--out", out], stdout=subprocess.PIPE, text=True)
    if packed.returncode != 0:
        sys.exit("make_dist.py failed")
    return packed.stdout.strip()


def binary_problems(name, data, version, timestamp, copyright_line):
    """A .dll or .exe must be of the processor its folder names, carry the release's version and
    the licence's copyright line, and be stamped with the commit's time (its other time fields the
    same, or 0)."""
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
    if resource is None or resource[1].get("LegalCopyright") != copyright_line:
        problems.append(f"{name} does not carry the copyright {copyright_line!r}")
    if len(pe.directories) > CERTIFICATE_DIRECTORY and pe.directories[CERTIFICATE_DIRECTORY][1]:
        problems.append(f"{name} is signed: a release is signed only when asked")
    if pe.timestamp != timestamp:
        problems.append(f"{name} is stamped {pe.timestamp}, not with the commit's time {timestamp}")
    others = {where: stamp for where, stamp in pe.timestamps().items()
              if where != "file header" and stamp not in (0, timestamp)}
    if others:
        problems.append(f"{name} carries time stamps other than the commit's: {others}")
    return problems


def pdb_identity(data):
    """(GUID as Microsoft's tools print it, age) that a PDB says of itself, as llvm-pdbutil reads it."""
    with tempfile.NamedTemporaryFile(suffix=".pdb") as f:
        f.write(data)
        f.flush()
        summary = subprocess.run(["llvm-pdbutil-14", "dump", "--summary", f.name], check=True, stdout=subprocess.PIPE,
                                 text=True).stdout
    guid = re.search(r"^\s*GUID: \{([0-9A-F-]+)\}$", summary, re.M).group(1)
    age = int(re.search(r"^\s*Age: (\d+)$", summary, re.M).group(1))
    return guid, age


def printed_guid(raw):
    """The 16 bytes of a GUID as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} prints them: three numbers
    stored little-endian, then eight bytes as they are."""
    data1, data2, data3 = struct.unpack_from("<IHH", raw)
    rest = raw[8:].hex().upper()
    return f"{data1:08X}-{data2:04X}-{data3:04X}-{rest[:4]}-{rest[4:]}"


def pdb_problems(contents, folder):
    """FOLDER's kelvix.dll names kelvix.pdb, with no folder, by the GUID and age that the PDB
    beside it holds; the symbol store has both under the keys a debugger asks for."""
    with tempfile.NamedTemporaryFile(suffix=".dll") as f:
        f.write(contents.get(f"{folder}/kelvix.dll", b""))
        f.flush()
        pe = PeFile(f.name)
    named = pe.pdb()
    if named is None:
        return [f"{folder}/kelvix.dll has no CodeView debug entry naming a PDB"]
    guid, age, pdb_name = named
    problems = [] if pdb_name == "kelvix.pdb" else [f"{folder}/kelvix.dll names the PDB {pdb_name!r}, not kelvix.pdb"]
    pdb = contents.get(f"{folder}/kelvix.pdb")
    if pdb is None:
        return problems + [f"no {folder}/kelvix.pdb"]
    if pdb_identity(pdb) != (printed_guid(guid), age):
        problems.append(f"{folder}/kelvix.dll names the PDB {printed_guid(guid)} age {age}, "
                        f"but {folder}/kelvix.pdb is {pdb_identity(pdb)}")
    stored_pdb = f"symbols/kelvix.pdb/{printed_guid(guid).replace('-', '')}{age:X}/kelvix.pdb"
    stored_dll = f"symbols/kelvix.dll/{pe.timestamp:08X}{pe.image_size:x}/kelvix.dll"
    for stored, original in ((stored_pdb, f"{folder}/kelvix.pdb"), (stored_dll, f"{folder}/kelvix.dll")):
        if contents.get(stored) != contents[original]:
            problems.append(f"the symbol store has no {stored} the same as {original}")
    return problems


def readme_problems(contents):
    """The archive's README names each of its folders, and the guide's first section by its heading."""
    readme = contents.get("README.md", b"").decode("utf-8")
    guide = contents.get("INTEGRATION.md", b"").decode("utf-8")
    folders = sorted({name.split("/", 1)[0] for name in contents if "/" in name})
    problems = [f"the README does not say what {folder}/ holds" for folder in folders if f"`{folder}/" not in readme]
    first_steps = "First light in five minutes"
    if f"## {first_steps}" not in guide or f'"{first_steps}"' not in readme:
        problems.append(f"the README does not point to the guide's \"{first_steps}\"")
    for name in ("x86/kelvix.dll", "x64/kelvix.dll", "INTEGRATION.md", "LICENSE", "MIT"):
        if name not in readme:
            problems.append(f"the README does not name {name}")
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
# files and PDBs are the exception: they name the tree's files, as they must.
SOURCE_TREE = re.compile(rb"(?<![A-Za-z])make (demo|test|dist|play)\b|build[/\\]+win(32|64)")


def source_tree_problems(contents):
    return [f"{name} speaks of the source tree: {match.group().decode('latin-1')}"
            for name, data in contents.items() if not name.endswith((".debug", ".pdb"))
            for match in [SOURCE_TREE.search(data)] if match]


def build_place_problems(contents, source):
    """No file, the debug information and PDBs least of all, names the folder the tree was built
    in: two builds of one commit in two places would differ there."""
    place = os.path.realpath(source).encode("utf-8")
    return [f"{name} names the folder it was built in, {place.decode('utf-8')}"
            for name, data in contents.items() if place in data]


def guide_problems(guide, source):
    exports = re.findall(r"^\s*X\((\w+),", open(os.path.join(source, "src", "interface", "export_table.h")).read(), re.M)
    problems = [f"the guide does not name {export}" for export in exports if f"`{export}`" not in guide]
    problems += [f"the guide does not name {library}" for library in ("RzChromaSDK.dll", "RzChromaSDK64.dll")
                 if library not in guide]
    return problems


def imported_procedures(data, objdump):
    """The procedures a DLL imports, as objdump lists them."""
    with tempfile.NamedTemporaryFile(suffix=".dll") as f:
        f.write(data)
        f.flush()
        dump = subprocess.run([objdump, "-p", f.name], check=True, stdout=subprocess.PIPE, text=True).stdout
    return set(re.findall(r"^\t[0-9a-f]+\t +\d+ +(\S+)$", dump, re.M))


def import_list_problems(contents):
    """The guide's section on imports names every procedure that any kelvix.dll imports, so that a
    security review finds why each is there."""
    guide = contents.get("INTEGRATION.md", b"").decode("utf-8")
    section = guide.split("### What kelvix.dll imports", 1)[-1].split("\n## ", 1)[0] if "### What kelvix.dll imports" in guide else ""
    problems = [] if section else ["the guide has no section \"What kelvix.dll imports\""]
    for folder in DLL_FOLDERS:
        for procedure in sorted(imported_procedures(contents.get(f"{folder}/kelvix.dll", b""), "objdump")):
            if f"`{procedure}`" not in section:
                problems.append(f"the guide does not say why {folder}/kelvix.dll imports {procedure}")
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
        timestamp = commit_time(arguments.source)
        copyright_line = licence_copyright(arguments.source)
        for name, data in contents.items():
            if name != "SHA256SUMS" and listed.get(name) != hashlib.sha256(data).hexdigest():
                problems.append(f"SHA256SUMS does not match {name}")
            if name.endswith((".dll", ".exe")) and not name.startswith("symbols/"):
                problems += binary_problems(name, data, version, timestamp, copyright_line)
        for folder in DLL_FOLDERS:
            problems += debug_link_problems(contents, folder)
            problems += pdb_problems(contents, folder)
        stored = sorted(name for name in names if name.startswith("symbols/"))
        if len(stored) != 2 * len(DLL_FOLDERS):
            problems.append(f"the symbol store holds {stored}, not each DLL and PDB once")
        problems += readme_problems(contents)
        problems += import_list_problems(contents)
        problems += guide_problems(contents.get("INTEGRATION.md", b"").decode("utf-8"), arguments.source)
        problems += source_tree_problems(contents)
        problems += build_place_problems(contents, arguments.source)

    for problem in problems:
        print(problem)
    print(f"{len(names)} files in kelvix-{version}.zip")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

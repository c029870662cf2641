#!/usr/bin/env python3
"""Packs the release a game developer drops in: dist/kelvix-VERSION.zip with both DLLs, their
checked builds for development, their import libraries and debug information (PDB and DWARF),
the header, the CMake package, the examples, the integration guide, a README, the licences, the
scene player and the SDK stand-in for previews, the DLLs and PDBs again as a symbol store, and a
checksum file.

    make_dist.py --source SOURCE_TREE --x86 BUILD_WIN32 --x64 BUILD_WIN64 --out FOLDER
                 [--sign-cert CERT.pem --sign-key KEY.pem [--sign-timestamp-url URL]]

Every entry is inside one folder, kelvix-VERSION/, so that unpacking it makes that folder and no
more. The archive depends on nothing but those files: entries in one fixed order, every one with the same
date and permissions, so that two builds of one commit give the same bytes.

With a certificate and its key, every DLL and executable is signed (Authenticode, SHA-256, with
osslsigncode) before anything is packed or summed; a signature holds the time it was made, so two
signed packings differ there.
"""
import argparse
import glob
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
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
    "README.md": "docs/RELEASE-README.md",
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
    "{processor}/checked/kelvix.pdb": "checked/kelvix.pdb",
    "{processor}/kelvix.dll.debug": "kelvix.dll.debug",
    "{processor}/kelvix.pdb": "kelvix.pdb",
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
# The DLLs whose PDBs go into the symbol store, by their path in the archive; each PDB is beside its DLL.
SYMBOL_STORE = "symbols"
STORED_DLLS = [f"{processor}/{folder}kelvix.dll" for processor in PROCESSORS for folder in ("", "checked/")]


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


def pe_keys(data):
    """What a symbol store files a DLL and its PDB under: the DLL's time stamp and image size, and
    the GUID and age of the PDB that its CodeView debug entry names, with that PDB's file name."""
    header = struct.unpack_from("<I", data, 0x3C)[0]
    section_count, timestamp = struct.unpack_from("<HI", data, header + 6)
    optional_size = struct.unpack_from("<H", data, header + 20)[0]
    optional = header + 24
    image_size = struct.unpack_from("<I", data, optional + 56)[0]
    pe32 = struct.unpack_from("<H", data, optional)[0] == 0x10B
    debug_rva, debug_size = struct.unpack_from("<II", data, optional + (96 if pe32 else 112) + 6 * 8)
    for i in range(section_count):
        size, address, _, raw = struct.unpack_from("<8xIIII", data, optional + optional_size + 40 * i)
        if address <= debug_rva < address + size:
            debug = raw + debug_rva - address
    for entry in range(debug, debug + debug_size, 28):
        kind = struct.unpack_from("<I", data, entry + 12)[0]
        offset = struct.unpack_from("<I", data, entry + 24)[0]
        if kind == 2 and data[offset:offset + 4] == b"RSDS":  # CodeView, in the PDB 7.0 form
            data1, data2, data3 = struct.unpack_from("<IHH", data, offset + 4)
            guid = f"{data1:08X}{data2:04X}{data3:04X}{data[offset + 12:offset + 20].hex().upper()}"
            age = struct.unpack_from("<I", data, offset + 20)[0]
            name = data[offset + 24:].split(b"\0", 1)[0].decode("utf-8")
            return f"{timestamp:08X}{image_size:x}", f"{guid}{age:X}", name
    sys.exit("a DLL of the symbol store has no CodeView debug entry naming its PDB")


def symbol_store(files):
    """{path in the archive: path on disk} of the symbol store: each DLL of STORED_DLLS as
    kelvix.dll/TIMESTAMPSIZE/kelvix.dll and its PDB as kelvix.pdb/GUIDAGE/kelvix.pdb, the layout
    Microsoft's symbol servers serve and their debuggers ask for."""
    store = {}
    for dll in STORED_DLLS:
        with open(files[dll], "rb") as f:
            image_key, pdb_key, pdb_name = pe_keys(f.read())
        name = os.path.basename(dll)
        store[f"{SYMBOL_STORE}/{name}/{image_key}/{name}"] = files[dll]
        store[f"{SYMBOL_STORE}/{pdb_name}/{pdb_key}/{pdb_name}"] = files[os.path.join(os.path.dirname(dll), pdb_name)]
    return store


def sign(files, certificate, key, timestamp_url, folder):
    """Signs a copy in FOLDER of every DLL and executable of FILES, which then names the copy."""
    for name in sorted(files):
        if not name.endswith((".dll", ".exe")):
            continue
        signed = os.path.join(folder, name)
        os.makedirs(os.path.dirname(signed), exist_ok=True)
        command = ["osslsigncode", "sign", "-certs", certificate, "-key", key, "-h", "sha256", "-n", "Kelvix",
                   *(["-ts", timestamp_url] if timestamp_url else []), "-in", files[name], "-out", signed]
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if done.returncode != 0:
            sys.exit(f"signing {name} failed:\n{done.stdout}")
        files[name] = signed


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
    parser.add_argument("--sign-cert", help="signs every DLL and executable with this certificate (PEM)")
    parser.add_argument("--sign-key", help="the certificate's private key (PEM)")
    parser.add_argument("--sign-timestamp-url", help="a time-stamping server for the signatures (RFC 3161)")
    arguments = parser.parse_args()
    if bool(arguments.sign_cert) != bool(arguments.sign_key) or (arguments.sign_timestamp_url and not arguments.sign_cert):
        sys.exit("signing takes a certificate and its key together (SIGN_CERT and SIGN_KEY)")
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
    with tempfile.TemporaryDirectory(prefix="kelvix-signed-") as signed:
        if arguments.sign_cert:
            sign(files, arguments.sign_cert, arguments.sign_key, arguments.sign_timestamp_url, signed)
        files.update(symbol_store(files))
        pack(files, archive, folder)
    print(archive)
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks a shipped Windows DLL itself: a DLL for the expected processor (PE32 for x86, PE32+ for
x64) whose exports are exactly the .def file's names, undecorated, whose imports are Windows system
DLLs only, which carries the build's time stamp (the commit's) and no other, and whose version
resource names Kelvix, the version, the processor and the licence's copyright line.

    check_dll.py --objdump OBJDUMP --processor x86|x64 --version 1.2.3 --timestamp SECONDS --copyright LINE
                 [--not-imported PROCEDURE...] DLL DEF_FILE
"""
import argparse
import os
import re
import subprocess
import sys

from def_file import exported_names
from pe_file import PE32, PE32_PLUS, PeFile

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "ntdll.dll", "user32.dll", "gdi32.dll", "advapi32.dll"}
FORMATS = {"x86": (PE32, "PE32"), "x64": (PE32_PLUS, "PE32+")}


def export_problems(dump, def_file):
    wanted = sorted(exported_names(def_file))
    table = dump.split("[Ordinal/Name Pointer] Table", 1)
    exported = sorted(re.findall(r"^\s+\[\s*\d+\] (\S+)$", table[1].split("\n\n", 1)[0], re.MULTILINE)) if len(table) > 1 else []
    return ([] if exported == wanted else [f"exports {exported}, expected {wanted}"]), exported


def import_problems(dump, not_imported):
    imported = sorted(name.lower() for name in re.findall(r"DLL Name: (\S+)", dump))
    foreign = [name for name in imported if name not in SYSTEM_DLLS and not name.startswith("api-ms-win-")]
    procedures = set(re.findall(r"^\t[0-9a-f]+\t +\d+ +(\S+)$", dump, re.M))
    unwanted = sorted(procedures & set(not_imported))
    return (([f"imports non-system DLLs {foreign}"] if foreign else []) +
            ([f"imports {unwanted}, which it should not need"] if unwanted else [])), imported


def timestamp_problems(pe, timestamp):
    """The file header carries TIMESTAMP; every other stamp (the debug directory's, the export
    table's and the resource tables') is TIMESTAMP too or 0, which says no time."""
    problems = [] if pe.timestamp == timestamp else [f"the file header's time stamp is {pe.timestamp}, not {timestamp}"]
    stamped = {where: stamp for where, stamp in pe.timestamps().items() if stamp not in (0, timestamp)}
    if stamped:
        problems.append(f"time stamps {stamped}, not the build's {timestamp}: two builds of one commit would differ")
    return problems


def version_problems(pe, dll, processor, version, copyright_line):
    resource = pe.version_resource()
    if resource is None:
        return ["no version resource"]
    numbers, strings = resource
    problems = []
    wanted_numbers = tuple(int(part) for part in (version.split(".") + ["0"] * 4)[:4])
    if numbers != wanted_numbers:
        problems.append(f"version resource numbers {numbers}, expected {wanted_numbers}")
    wanted_strings = {"ProductName": "Kelvix", "FileVersion": version, "ProductVersion": version,
                      "OriginalFilename": os.path.basename(dll), "LegalCopyright": copyright_line}
    for name, wanted in wanted_strings.items():
        if strings.get(name) != wanted:
            problems.append(f"version resource {name} is {strings.get(name)!r}, expected {wanted!r}")
    description = strings.get("FileDescription", "")
    if not description.endswith(f"({processor})"):
        problems.append(f"version resource FileDescription {description!r} does not name {processor}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True, help="the toolchain's objdump")
    parser.add_argument("--processor", required=True, choices=sorted(FORMATS))
    parser.add_argument("--version", required=True, help="the version every binary must carry")
    parser.add_argument("--timestamp", required=True, type=int, help="the build's time, seconds since 1970")
    parser.add_argument("--copyright", required=True, help="the licence's copyright line")
    parser.add_argument("--not-imported", nargs="*", default=[], help="procedures the DLL must not import")
    parser.add_argument("dll")
    parser.add_argument("def_file")
    arguments = parser.parse_args()

    pe = PeFile(arguments.dll)
    magic, format_name = FORMATS[arguments.processor]
    problems = []
    if pe.processor != arguments.processor or pe.magic != magic:
        problems.append(f"a {pe.processor} file with optional header magic 0x{pe.magic:X}, not {format_name} {arguments.processor}")
    if not pe.is_dll:
        problems.append("not marked as a DLL")
    problems += timestamp_problems(pe, arguments.timestamp)

    dump = subprocess.run([arguments.objdump, "-p", arguments.dll], check=True, stdout=subprocess.PIPE, text=True).stdout
    found, exported = export_problems(dump, arguments.def_file)
    problems += found
    found, imported = import_problems(dump, arguments.not_imported)
    problems += found
    problems += version_problems(pe, arguments.dll, arguments.processor, arguments.version, arguments.copyright)

    for problem in problems:
        print(problem)
    actual_format = {PE32: "PE32", PE32_PLUS: "PE32+"}.get(pe.magic, "unknown format")
    print(f"{actual_format} {pe.processor}, {len(exported)} exports, imports {imported}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the product DLL itself: a PE32 i386 DLL whose exports are exactly the .def file's names,
undecorated, and whose imports are Windows system DLLs only."""
import re
import subprocess
import sys

SYSTEM_DLLS = {"kernel32.dll", "msvcrt.dll", "ntdll.dll", "user32.dll", "advapi32.dll"}


def main(dll, def_file):
    with open(def_file, encoding="utf-8") as f:
        wanted = sorted(line.strip() for line in f if re.fullmatch(r"\s+[A-Z_]+\s*", line))
    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", dll], check=True, stdout=subprocess.PIPE, text=True).stdout
    problems = []
    if "file format pei-i386" not in dump:
        problems.append("not a PE32 i386 file")
    characteristics = re.search(r"^Characteristics 0x([0-9a-f]+)$", dump, re.MULTILINE)
    if not characteristics or not int(characteristics.group(1), 16) & 0x2000:
        problems.append("not marked as a DLL")
    table = dump.split("[Ordinal/Name Pointer] Table", 1)
    exported = sorted(re.findall(r"^\s+\[\s*\d+\] (\S+)$", table[1].split("\n\n", 1)[0], re.MULTILINE)) if len(table) > 1 else []
    if exported != wanted:
        problems.append(f"exports {exported}, expected {wanted}")
    imported = sorted(name.lower() for name in re.findall(r"DLL Name: (\S+)", dump))
    foreign = [name for name in imported if name not in SYSTEM_DLLS and not name.startswith("api-ms-win-")]
    if foreign:
        problems.append(f"imports non-system DLLs {foreign}")
    for problem in problems:
        print(problem)
    print(f"{len(exported)} exports, imports {imported}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))

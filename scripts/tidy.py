#!/usr/bin/env python3
"""Runs clang-tidy (the checks in .clang-tidy) over the library, the SDK stand-in and the tools,
in parallel, and fails on any finding; each finding is printed as "file:line:column: ... [check]".

Two passes:
- every file of build/native-sanitized/compile_commands.json under src/, standin/ and tools/;
- every such file of build/win32/compile_commands.json: the Windows platform layer and DllMain,
  which only the Windows builds compile, the Windows-only parts of the others, and all of them
  where size_t and pointers are 32 bits wide, where a narrowing of its own may hide. That build
  is clang's for --target=i686-w64-mingw32 already, with mingw's own C++ and Windows headers.
Both passes leave out the flags that only gcc knows.

usage: tidy.py [--jobs N] [--clang-tidy PROGRAM] [--build-root build] [FILE...]
With FILEs, only those files are checked (as the passes above would check them).
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CHECKED_FOLDERS = ("src", "standin", "tools")
# gcc flags that clang does not take; they change code generation only, not what the code means.
GCC_ONLY_FLAGS = re.compile(r"^-(Wshadow=local|Werror)$")


def project_path(path):
    return os.path.relpath(path, ROOT)


def is_checked(path):
    relative = project_path(path)
    return relative.split(os.sep, 1)[0] in CHECKED_FOLDERS


def read_database(build):
    path = os.path.join(build, "compile_commands.json")
    if not os.path.exists(path):
        sys.exit(f"tidy: no {project_path(path)}: configure that build first (make native-sanitized win32)")
    with open(path, encoding="utf-8") as f:
        entries = [entry for entry in json.load(f) if is_checked(entry["file"]) and entry["file"].endswith(".cpp")]
    # The stand-in's files are compiled into three targets; their first compile command stands for all.
    first = {}
    for entry in entries:
        first.setdefault(entry["file"], entry)
    return list(first.values())


def arguments_of(entry):
    """The compile command as a list, with the response files that CMake writes spelled out."""
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    spelled = []
    for argument in arguments:
        if argument.startswith("@"):
            with open(os.path.join(entry["directory"], argument[1:]), encoding="utf-8") as f:
                spelled += shlex.split(f.read())
        else:
            spelled.append(argument)
    return spelled


def clang_database(entries):
    """ENTRIES as clang reads them: without the flags only gcc knows. The Windows build's are
    clang's own already, with the mingw target, its sysroot and libstdc++'s headers."""
    rewritten = []
    for entry in entries:
        arguments = arguments_of(entry)
        flags = [argument for argument in arguments[1:] if not GCC_ONLY_FLAGS.match(argument)]
        # gcc has the sized operator delete of C++14 on by default; clang 14 needs asking.
        flags.insert(0, "-fsized-deallocation")
        rewritten.append({"directory": entry["directory"], "file": entry["file"], "arguments": [arguments[0]] + flags})
    return rewritten


def write_database(folder, entries):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f, indent=1)


def extended_regex_literal(text):
    """TEXT as a POSIX extended regular expression (what clang-tidy's filters are) that matches it alone."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def run_one(clang_tidy, database_folder, path):
    header_filter = "^" + extended_regex_literal(ROOT) + "/(" + "|".join(CHECKED_FOLDERS + ("include",)) + ")/"
    completed = subprocess.run([clang_tidy, "--quiet", "-p", database_folder, f"--header-filter={header_filter}",
                                path], cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    findings = []
    for line in completed.stdout.splitlines():
        # "N warnings generated." and the like are clang's counts, not findings.
        if re.search(r"^\d+ (warning|error)s? (and \d+ (warning|error)s? )?(generated|treated as errors)", line):
            continue
        if line.startswith("Suppressed ") or line.startswith("Use -header-filter") or not line.strip():
            continue
        findings.append(line.replace(ROOT + os.sep, ""))
    if completed.returncode != 0 and not findings:
        findings.append(f"{project_path(path)}: clang-tidy exited with {completed.returncode}")
    return findings


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--clang-tidy", default="clang-tidy-14")
    parser.add_argument("--build-root", default=os.path.join(ROOT, "build"))
    parser.add_argument("files", nargs="*")
    arguments = parser.parse_args()
    started = time.monotonic()

    native = read_database(os.path.join(arguments.build_root, "native-sanitized"))
    windows = read_database(os.path.join(arguments.build_root, "win32"))
    if arguments.files:
        wanted = {os.path.abspath(path) for path in arguments.files}
        native = [entry for entry in native if entry["file"] in wanted]
        windows = [entry for entry in windows if entry["file"] in wanted]

    native_folder = os.path.join(arguments.build_root, "tidy", "native")
    windows_folder = os.path.join(arguments.build_root, "tidy", "win32")
    write_database(native_folder, clang_database(native))
    write_database(windows_folder, clang_database(windows))

    work = [(native_folder, entry["file"]) for entry in native]
    work += [(windows_folder, entry["file"]) for entry in windows]
    findings = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, arguments.jobs)) as pool:
        seen = set()
        for result in pool.map(lambda job: run_one(arguments.clang_tidy, *job), work):
            # A finding that both passes make is printed once.
            if tuple(result) not in seen:
                seen.add(tuple(result))
                findings += result
    for line in findings:
        print(line)
    seconds = time.monotonic() - started
    print(f"tidy: {len(native)} native and {len(windows)} Windows files, "
          f"{'no finding' if not findings else 'findings above'} ({seconds:.0f} s)")
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Uses the release as a game developer would, from the unpacked archive alone: builds the
examples with each toolchain against its header and import libraries, runs them under wine with
the release's own SDK stand-in and checks the frames they send, and turns an address inside an
export into its function and line with the guide's command, and with the PDB as Microsoft's crash
tools would.

    try_release.py --release FOLDER unpack --source TREE --x86 BUILD_WIN32 --x64 BUILD_WIN64
    try_release.py --release FOLDER cases                      the names of the builds below
    try_release.py --release FOLDER --wine "WINE..." build CASE
    try_release.py --release FOLDER symbols x86|x64
    try_release.py --release FOLDER pdb x86|x64
    try_release.py --release FOLDER other-processors            the CMake package refuses ARM64
"""
import argparse
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import zipfile
from collections import namedtuple

HERE = os.path.dirname(os.path.abspath(__file__))
MSVC_SHIM = os.path.join(HERE, "msvc_shim")
TRIPLES = {"x86": "i686-w64-mingw32", "x64": "x86_64-w64-mingw32"}
CLANG_TARGETS = {"x86": "i686-pc-windows-msvc", "x64": "x86_64-pc-windows-msvc"}
SDK_LIBRARIES = {"x86": "RzChromaSDK.dll", "x64": "RzChromaSDK64.dll"}
# What the examples are held to: strict C, no warning.
C_WARNINGS = ["-std=c99", "-pedantic", "-Wall", "-Wextra", "-Wconversion", "-Werror"]

# One build of an example: its processor, and the function that builds it in WORK from RELEASE and
# returns the executable to run.
Case = namedtuple("Case", "processor build")


def run(command, cwd=None):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    if done.returncode != 0:
        sys.exit(f"{shlex.join(command)} failed ({done.returncode}):\n{done.stdout}")
    return done.stdout


def mingw(example, processor, linked):
    """The guide's mingw line: the header, and for a linked example the mingw import library."""
    def build(release, work):
        compiler = f"{TRIPLES[processor]}-gcc"
        sse2 = ["-msse2", "-mfpmath=sse"] if processor == "x86" else []
        library = [os.path.join(release, processor, "libkelvix.dll.a")] if linked else []
        program = os.path.join(work, f"{example}.exe")
        run([compiler, *C_WARNINGS, *sse2, "-I", os.path.join(release, "include"),
             os.path.join(release, "examples", f"{example}.c"), *library, "-o", program])
        shutil.copy(os.path.join(release, processor, "kelvix.dll"), work)
        return program
    return Case(processor, build)


def microsoft(processor):
    """game_loop.c as Microsoft's compiler and linker build it: clang for the MSVC target, then
    lld-link with kelvix.lib. Without the Windows SDK here, a shim declares the two procedures
    that the example takes from <stdio.h> and <windows.h>, and stands in for the runtime's entry."""
    def build(release, work):
        target = f"--target={CLANG_TARGETS[processor]}"
        objects = []
        for source in (os.path.join(release, "examples", "game_loop.c"), os.path.join(MSVC_SHIM, "start.c")):
            objects.append(os.path.join(work, os.path.basename(source) + ".obj"))
            run(["clang-14", target, "-ffreestanding", "-O2", "-Wall", "-Wextra", "-Werror", "-I", MSVC_SHIM,
                 "-I", os.path.join(release, "include"), "-c", source, "-o", objects[-1]])
        system = f"/usr/{TRIPLES[processor]}/lib"
        program = os.path.join(work, "game_loop.exe")
        # Debian names it by its LLVM version; the unversioned name comes only with the "lld" package.
        run(["lld-link-14", "/nologo", "/entry:mainCRTStartup", "/subsystem:console", "/nodefaultlib",
             *(["/safeseh:no"] if processor == "x86" else []), f"/out:{program}", *objects,
             os.path.join(release, processor, "kelvix.lib"), f"{system}/libkernel32.a", f"{system}/libmsvcrt.a"])
        shutil.copy(os.path.join(release, processor, "kelvix.dll"), work)
        return program
    return Case(processor, build)


def cmake_package(processor):
    """examples/CMakeLists.txt, which finds the package and links kelvix::kelvix, with mingw."""
    def build(release, work):
        tree = os.path.join(work, "build")
        run(["cmake", "-S", os.path.join(release, "examples"), "-B", tree, "-DCMAKE_SYSTEM_NAME=Windows",
             f"-DCMAKE_C_COMPILER={TRIPLES[processor]}-gcc", f"-DCMAKE_C_FLAGS={' '.join(C_WARNINGS)}",
             f"-DCMAKE_PREFIX_PATH={release}"])
        run(["cmake", "--build", tree])
        return os.path.join(tree, "game_loop.exe")
    return Case(processor, build)


CASES = {
    "mingw-x86": mingw("game_loop", "x86", linked=True),
    "mingw-x64": mingw("game_loop", "x64", linked=True),
    "plugin-x86": mingw("plugin_loader", "x86", linked=False),
    "plugin-x64": mingw("plugin_loader", "x64", linked=False),
    "msvc-x86": microsoft("x86"),
    "msvc-x64": microsoft("x64"),
    "cmake-x86": cmake_package("x86"),
    "cmake-x64": cmake_package("x64"),
}

# What the example game shows: 26 living frames on the keyboard, mouse and mousepad, then 35 death
# steps on the keyboard alone; nothing on the headset.
FRAME_COUNTS = {"keyboard": 61, "mouse": 26, "mousepad": 26, "headset": 0}
GREEN, CYAN, DIM_BLUE, RED, BLACK = "0000FF00", "00FFFF00", "00280000", "000000FF", "00000000"
BLUE, WHITE = "00FF0000", "00FFFFFF"
Q, W, A = 2 * 22 + 2, 2 * 22 + 3, 3 * 22 + 2  # the cells of Q and W, and of A with S and D beside it
# (device, its frame, first cell, the colours from that cell on), frames counted from 0, -1 the last.
EXPECTED_CELLS = [
    ("keyboard", 0, 3, [GREEN] * 15),       # full health from F1 to Pause
    ("keyboard", 0, 0, [DIM_BLUE] * 3),     # the background beside it
    ("keyboard", 0, Q, [WHITE, BLUE]),      # the ability is ready: Q flashes, beside W, which moves
    ("keyboard", 0, A, [BLUE] * 3),         # A, S and D
    ("keyboard", 1, Q, [DIM_BLUE, BLUE]),   # Q's flash is over; W stays lit
    ("keyboard", 10, Q, [WHITE]),           # ready again
    ("keyboard", 25, A - 1, [DIM_BLUE] + [BLUE] * 3 + [DIM_BLUE]),  # only its own keys, to the last frame
    ("keyboard", 0, 22 + 17, [CYAN]),       # the cooldown just used, column 17 from row 1
    ("keyboard", 0, 4 * 22 + 17, [CYAN]),
    # Frame 13, health 48 of 100: the health colour at 48% is hue 57.6 degrees, red 255 and green 244.
    ("keyboard", 13, 3, ["0000F4FF"] * 7 + ["00003032"] + [BLACK] * 7),  # 7.2 of 15 cells
    ("mouse", 13, 0, ["0000757A"] * 63),    # the same colour at 48% brightness
    ("mousepad", 13, 4, ["0000575B"] + ["0000F4FF"] * 5 + ["0000575B"]),
    ("keyboard", 25, 3, [BLACK] * 15),      # no health left
    ("keyboard", -1, 0, [RED] * 132),       # the end of the death animation
    ("mouse", 0, 0, [GREEN] * 63),
    ("mouse", -1, 0, [BLACK] * 63),
    ("mousepad", 0, 1, [GREEN] * 13),
    ("mousepad", -1, 0, [BLACK] * 15),
]


def cells(text):
    """The cells of a frame log line, runs of one colour ("COLOUR*COUNT") spelt out."""
    spelt = []
    for run_ in text.split():
        colour, _, count = run_.partition("*")
        spelt += [colour] * int(count or 1)
    return spelt


# The example sends in the background, where a device's newest frame goes again about once a second
# while nothing newer comes: a frame the same as its device's last, that long after it, is that.
RESENT_AFTER_MS = 900.0


def frame_problems(log):
    with open(log, encoding="utf-8") as f:
        lines = [line.split() for line in f.read().splitlines()[1:]]
    frames = {device: [] for device in FRAME_COUNTS}
    last = {}
    for line in lines:
        milliseconds, device, shown = float(line[0]), line[1], cells(" ".join(line[2:]))
        if device in last and last[device][1] == shown and milliseconds - last[device][0] >= RESENT_AFTER_MS:
            last[device] = (milliseconds, shown)
            continue
        last[device] = (milliseconds, shown)
        frames.setdefault(device, []).append(shown)
    problems = [f"{len(frames[device])} {device} frames, expected {count}"
                for device, count in FRAME_COUNTS.items() if len(frames.get(device, [])) != count]
    if problems:
        return problems
    for device, frame, first, colours in EXPECTED_CELLS:
        shown = frames[device][frame][first:first + len(colours)]
        if shown != colours:
            problems.append(f"{device} frame {frame} cells {first} on: {' '.join(shown)}, expected {' '.join(colours)}")
    return problems


def build_and_play(release, wine, name):
    case = CASES[name]
    with tempfile.TemporaryDirectory(prefix=f"kelvix-{name}-") as work:
        program = case.build(release, work)
        folder = os.path.dirname(program)
        sdk = SDK_LIBRARIES[case.processor]
        shutil.copy(os.path.join(release, "preview", case.processor, sdk), folder)
        env = dict(os.environ, KELVIX_STANDIN_FRAMES="frames.log")

        def play():
            played = subprocess.run(wine + [program], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
            return played.returncode, played.stdout.decode("utf-8", "replace").replace("\r", "")

        code, output = play()
        problems = [] if code == 0 else [f"exit code {code}"]
        if "game over after 61 frames" not in output or "Chroma initialized sucessfully" not in output:
            problems.append("the game did not start the SDK and play to its end")
        if "older" in output or "lighting is off" in output:
            problems.append("the game found kelvix.dll too old for its header")
        if not problems:
            problems = frame_problems(os.path.join(folder, "frames.log"))
        if not problems:
            # The release's checked DLL in its place: the same game, the same frames, no mistake named.
            dll = os.path.join(folder, "kelvix.dll")
            shutil.copy(os.path.join(release, case.processor, "checked", "kelvix.dll"), dll)
            code, output = play()
            if code != 0 or "Kelvix check:" in output or "game over after 61 frames" not in output:
                problems.append("under the checked DLL the game did not play to its end without a check line")
            problems += frame_problems(os.path.join(folder, "frames.log"))
            if not problems:
                # No SDK on the machine: the game plays on unlit, and the checked DLL names no mistake
                # of the game's, only why nothing is lit.
                os.remove(os.path.join(folder, sdk))
                code, output = play()
                checks = [line for line in output.splitlines() if line.startswith("Kelvix check:")]
                mistakes = [line for line in checks if not line.startswith(f"Kelvix check: RAZER_INIT(): {sdk} could not be loaded")]
                if code != 0 or "game over after 61 frames" not in output or "lighting is off" not in output or mistakes:
                    problems.append("without the SDK, under the checked DLL, the game did not play to its end unlit "
                                    "without a check line of a mistake")
            if name.startswith("plugin") and not problems:
                # The loader says why kelvix.dll would not load: none there, or one of the other bitness.
                other = "x64" if case.processor == "x86" else "x86"
                os.remove(dll)
                reasons = [play()[1]]
                shutil.copy(os.path.join(release, other, "kelvix.dll"), dll)
                reasons.append(play()[1])
                for reason, code in zip(reasons, (126, 193)):
                    if f"kelvix.dll could not be loaded: Windows error {code} (" not in reason:
                        problems.append(f"the loader did not name Windows error {code}")
                        output = reason
    for problem in problems:
        print(problem)
    if problems:
        print(f"output:\n{output}")
    return 1 if problems else 0


# The guide's command for a crash address, with the DLL's folder and the address within it.
SYMBOLS_COMMAND = ("addr2line -f -C -i -p -e {processor}/kelvix.dll.debug "
                   "$(printf '0x%x' $((0x$(objdump -p {processor}/kelvix.dll | awk '$1 == \"ImageBase\" {{print $2}}') + {offset})))")


def export_addresses(dll):
    """{export name: its address within the DLL}, from objdump's export table."""
    dump = run(["objdump", "-p", dll])
    # Both tables are indexed from the address table's start, whatever its ordinal base.
    addresses = {int(index): int(rva, 16) for index, rva in
                 re.findall(r"^\s+\[\s*(\d+)\] \+base\[\s*\d+\]\s+([0-9a-f]+) Export RVA$", dump, re.M)}
    table = dump.split("[Ordinal/Name Pointer] Table", 1)[1]
    names = re.findall(r"^\s+\[\s*(\d+)\] (\S+)$", table.split("\n\n", 1)[0], re.M)
    return {name: addresses[int(index)] for index, name in names}


def symbols(release, processor):
    """An address a few bytes into an export names the export and the file that defines it: the
    answer's outermost function, after whatever was inlined into it there."""
    with open(os.path.join(release, "INTEGRATION.md"), encoding="utf-8") as f:
        guide = f.read()
    problems = []
    if SYMBOLS_COMMAND.format(processor="x64", offset="0x1A2B") not in guide:
        problems.append("the guide does not give the command this test runs")
    wanted = {"KEYBOARD_ADD_HEALTHBAR_EFFECT": "/kelvix/src/exports/health_and_experience_exports.cpp",
              "RAZER_INIT": "/kelvix/src/exports/sdk_exports.cpp"}
    addresses = export_addresses(os.path.join(release, processor, "kelvix.dll"))
    for export, source in wanted.items():
        command = SYMBOLS_COMMAND.format(processor=processor, offset=hex(addresses[export] + 4))
        said = run(["bash", "-c", command], cwd=release).strip()
        outermost = said.splitlines()[-1].removeprefix(" (inlined by) ") if said else ""
        if not re.fullmatch(re.escape(f"{export} at {source}:") + r"\d+", outermost):
            problems.append(f"{command}\n  said {said!r}, expected {export} at {source}:LINE")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def pdb_symbols(release, processor):
    """An address a few bytes into each export of the shipped and the checked DLL, read by
    llvm-symbolizer from the DLL and the PDB its debug directory names (nothing else beside them,
    no DWARF), is that export's function (the checked DLL's kelvix_checked_NAME, which it exports
    as NAME) at a line of a file of Kelvix's sources."""
    problems = []
    for folder, prefix in (("", ""), ("checked", "kelvix_checked_")):
        with tempfile.TemporaryDirectory(prefix="kelvix-pdb-") as work:
            for name in ("kelvix.dll", "kelvix.pdb"):
                shutil.copy(os.path.join(release, processor, folder, name), work)
            addresses = export_addresses(os.path.join(work, "kelvix.dll"))
            exports = sorted(addresses)
            said = run(["llvm-symbolizer-14", "--obj=kelvix.dll", "--relative-address", "--functions=linkage",
                        *[hex(addresses[export] + 4) for export in exports]], cwd=work)
        # One block of lines for each address, its frames innermost first, then an empty line.
        answers = [block.splitlines() for block in said.strip().split("\n\n")]
        if len(answers) != len(exports):
            problems.append(f"{processor}/{folder}: llvm-symbolizer gave {len(answers)} answers for {len(exports)} "
                            f"addresses:\n{said}")
            continue
        for export, frames in zip(exports, answers):
            function, line = frames[-2:] if len(frames) >= 2 else ("", "")
            wanted = prefix + export
            if function.lstrip("_") != wanted or not re.fullmatch(r"/kelvix/src/\S+\.cpp:[1-9]\d*:\d+", line):
                problems.append(f"{processor}/{folder} {export}+4: {' / '.join(frames)!r}, expected {wanted} at "
                                f"/kelvix/src/FILE.cpp:LINE")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


# An ARM64 game's toolchain, clang for aarch64 compiling only (no ARM64 runtime is installed here):
# with the processor named as toolchain files name it, and with none named at all.
ARM64_TOOLCHAINS = [
    ("the processor named ARM64", ["-DCMAKE_SYSTEM_PROCESSOR=ARM64"]),
    ("the processor named aarch64", ["-DCMAKE_SYSTEM_PROCESSOR=aarch64"]),
    ("no processor named", []),
]
REFUSAL = "kelvix.dll exists for x86 and x64 only"


def other_processors(release):
    """Configuring the examples for ARM64 stops at find_package with the package's own message,
    before any link could pick an import library of another processor."""
    problems = []
    for name, definitions in ARM64_TOOLCHAINS:
        with tempfile.TemporaryDirectory(prefix="kelvix-arm64-") as tree:
            command = ["cmake", "-S", os.path.join(release, "examples"), "-B", tree, "-DCMAKE_SYSTEM_NAME=Windows",
                       "-DCMAKE_C_COMPILER=clang-14", "-DCMAKE_C_COMPILER_TARGET=aarch64-w64-mingw32",
                       "-DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY", f"-DCMAKE_PREFIX_PATH={release}", *definitions]
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
            said = " ".join(done.stdout.split())
            if done.returncode == 0 or REFUSAL not in said:
                problems.append(f"{name}: configuring gave {done.returncode}, expected a failure saying "
                                f"\"{REFUSAL}\":\n{done.stdout}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def unpack(release, source, x86, x64):
    """Packs the release with make_dist.py and unpacks it into RELEASE, as a developer would."""
    with tempfile.TemporaryDirectory(prefix="kelvix-dist-") as out:
        archive = run([sys.executable, os.path.join(source, "scripts", "make_dist.py"), "--source", source,
                       "--x86", x86, "--x64", x64, "--out", out]).strip()
        shutil.rmtree(release, ignore_errors=True)
        # The archive unpacks into the one folder named after it.
        with zipfile.ZipFile(archive) as bundle:
            bundle.extractall(out)
        shutil.move(os.path.join(out, os.path.basename(archive)[:-len(".zip")]), release)
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--release", required=True, help="the folder of the unpacked release")
    parser.add_argument("--wine", default="", help="how to run a Windows program")
    commands = parser.add_subparsers(dest="command", required=True)
    unpacking = commands.add_parser("unpack")
    unpacking.add_argument("--source", required=True)
    unpacking.add_argument("--x86", required=True)
    unpacking.add_argument("--x64", required=True)
    commands.add_parser("cases")
    building = commands.add_parser("build")
    building.add_argument("case", choices=sorted(CASES))
    symbolising = commands.add_parser("symbols")
    symbolising.add_argument("processor", choices=sorted(TRIPLES))
    commands.add_parser("pdb").add_argument("processor", choices=sorted(TRIPLES))
    commands.add_parser("other-processors")
    arguments = parser.parse_args()
    release = os.path.abspath(arguments.release)

    if arguments.command == "unpack":
        return unpack(release, arguments.source, arguments.x86, arguments.x64)
    if arguments.command == "cases":
        print(";".join(CASES), end="")
        return 0
    if arguments.command == "build":
        return build_and_play(release, shlex.split(arguments.wine), arguments.case)
    if arguments.command == "other-processors":
        return other_processors(release)
    if arguments.command == "pdb":
        return pdb_symbols(release, arguments.processor)
    return symbols(release, arguments.processor)


if __name__ == "__main__":
    sys.exit(main())

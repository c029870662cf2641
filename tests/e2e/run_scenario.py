#!/usr/bin/env python3
"""Plays one scenario through a real Kelvix build, each in its own process and folder, and
compares the program's standard output and the stand-in SDK's call log line by line.

A scenario file:
    # what it shows
    sdk: beside | path | working-directory | incomplete | none
    env: NAME=VALUE            (any number; read by the stand-in SDK)
    covers: every-export       (optional: the scene must call every export the DLL has)
    exit: CODE                 (the player's exit code; 0 when not given)
    --- scene                  (export calls, as kelvix-play reads them)
    --- stdout                 (every line expected, in order)
    --- stderr                 (optional: every line expected on standard error)
    --- sdk                    (optional: every SDK call expected, in order; empty means none)
    --- frames                 (optional: every frame the virtual devices were shown, in order,
                                as "DEVICE CELLS"; "+MS DEVICE CELLS" also asks that it came at
                                least MS milliseconds after the frame before it)

Scenarios name the SDK library "RzChromaSDK.dll"; a 64-bit Windows build loads
"RzChromaSDK64.dll" instead and names that in its lines, so expectations are read with its name.

A states file (FILE.states, with --state NAME) is a table: one scene played in each state of the
binding, and the lines each call writes in each state; the scenario of one row is made from it
(see every_export.states for the layout).

With --parity NATIVE_BUILD SCENE the scene is played through both builds and their outputs
and SDK logs must be identical, but for the SDK library's name. With --exports DEF_FILE as well,
the scene must call every export the .def file lists.
"""
import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
from collections import namedtuple

from def_file import exported_names
from pe_file import PeFile

PLACEMENTS = ("beside", "path", "working-directory", "incomplete", "none")
FRAME_LOG_FIRST_LINE = "kelvix frame log 1"
Played = namedtuple("Played", "code stdout sdk frames stderr")
# The SDK library as scenarios name it, and as each Windows processor's build loads it.
SCENARIO_SDK_LIBRARY = "RzChromaSDK.dll"
SDK_LIBRARIES = {"x86": "RzChromaSDK.dll", "x64": "RzChromaSDK64.dll"}


def read_sections(path):
    """The settings before the first "--- NAME" line (without comments and blank lines), and each
    section's lines as they are."""
    settings, sections = [], {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("--- "):
                current = line[4:].strip()
                sections[current] = []
            elif current is not None:
                sections[current].append(line)
            elif not line.startswith("#") and line.strip():
                settings.append(line)
    return settings, sections


def parse(path):
    setup = {"sdk": "beside", "env": {}, "exit": 0, "covers": False}
    settings, sections = read_sections(path)
    for line in settings:
        key, _, value = line.partition(":")
        key, value = key.strip(), value.strip()
        if key == "sdk":
            if value not in PLACEMENTS:
                sys.exit(f"{path}: sdk must be one of {', '.join(PLACEMENTS)}")
            setup["sdk"] = value
        elif key == "env":
            name, _, setting = value.partition("=")
            setup["env"][name.strip()] = setting.strip()
        elif key == "covers" and value == "every-export":
            setup["covers"] = True
        elif key == "exit":
            setup["exit"] = int(value)
        else:
            sys.exit(f"{path}: unknown setting {key!r}")
    for name in sections:  # trailing blank lines are layout, not expectations
        while sections[name] and not sections[name][-1].strip():
            sections[name].pop()
    if "scene" not in sections or "stdout" not in sections:
        sys.exit(f"{path}: needs a '--- scene' and a '--- stdout' section")
    return setup, sections


def states_table(path):
    """The settings and sections of a states file: {"states": [...], "lines": [...], ...}."""
    settings, sections = read_sections(path)
    for name in sections:  # comments and blank lines are layout in a table
        sections[name] = [line for line in sections[name] if line.strip() and not line.startswith("#")]
    for name in ("states", "lines", "scene", "frames"):
        if name not in sections:
            sys.exit(f"{path}: needs a '--- {name}' section")
    return settings, sections


def state_names(path):
    return [row.split()[0] for row in states_table(path)[1]["states"]]


def state_scenario(path, state):
    """The scenario of one row of a states file: the row's SDK and first calls, then the scene,
    with every line and SDK call it must give."""
    settings, sections = states_table(path)
    rows = {row.split()[0]: row.split(None, 3) for row in sections["states"]}
    if state not in rows:
        sys.exit(f"{path}: no state {state!r}; the states are {', '.join(rows)}")
    _, placement, env, first = rows[state]
    if placement not in PLACEMENTS:
        sys.exit(f"{path}: state {state}: sdk must be one of {', '.join(PLACEMENTS)}")
    setup = {"sdk": placement, "env": {}, "exit": 0, "covers": "covers: every-export" in settings}
    if env != "-":
        name, _, value = env.partition("=")
        setup["env"][name] = value
    scene = ([] if first.strip() == "-" else first.split()) + sections["scene"]

    # What each call writes and sends in this state: "| line | line  sdk: call  sdk: call".
    said = {}
    for row in sections["lines"]:
        row_state, call, rest = row.split(None, 2)
        if row_state not in (state, "*"):
            continue
        written, *sent = [part.strip() for part in rest.split("sdk:")]
        said[call] = ([line.strip() for line in written.split("|")[1:]], sent)
    if "load" not in said:
        sys.exit(f"{path}: state {state} has no load line")

    stdout, sdk = list(said["load"][0]), []
    frames = iter(sections["frames"])
    serial = 0
    for line in scene:
        name, *arguments = line.split()
        kind = "display" if name.endswith("_DISPLAY_EFFECT") else name
        written, sent = said.get(kind, ([], []))
        # A call whose lines give its own answer line says what it answers; any other answers 0.
        answered = any(line.startswith(f"{name}(") for line in written)
        stdout += written if answered else written + [f"{name}({', '.join(arguments)}) = 0"]
        for call in sent:
            if call != "frame":
                sdk.append(call)
                continue
            serial += 1
            frame = next(frames, None)
            if frame is None:
                sys.exit(f"{path}: state {state} displays more often than there are frames")
            sdk += [f"{frame} = 0, id {serial}", f"SetEffect(id {serial})", f"DeleteEffect(id {serial})"]
    if serial and next(frames, None) is not None:
        sys.exit(f"{path}: state {state} displays fewer times than there are frames")
    return setup, {"scene": scene, "stdout": stdout, "sdk": sdk}


WINE_COULD_NOT_START = b"Application could not be started"


class Build:
    def __init__(self, folder, wine):
        self.folder = folder
        self.wine = shlex.split(wine) if wine else []
        suffix = ".exe" if self.wine else ""
        self.player = os.path.join(folder, "kelvix-play" + suffix)
        self.library = os.path.join(folder, "kelvix.dll" if self.wine else "kelvix.so")
        # Told by the DLL itself, so that a build that loads the wrong name fails its scenarios.
        self.sdk_library = SDK_LIBRARIES[PeFile(self.library).processor] if self.wine else SCENARIO_SDK_LIBRARY
        self.standin = os.path.join(folder, "standin-sdk", self.sdk_library)
        self.incomplete = os.path.join(folder, "standin-sdk-incomplete", self.sdk_library)

    def as_built(self, lines):
        """Lines written for the scenario's SDK library name, as this build writes them."""
        return [line.replace(SCENARIO_SDK_LIBRARY, self.sdk_library) for line in lines]

    def as_scenario(self, lines):
        """This build's lines with the SDK library named as scenarios name it."""
        return [line.replace(self.sdk_library, SCENARIO_SDK_LIBRARY) for line in lines]

    def host_path(self, path):
        """A folder as the program under test spells it."""
        return "Z:" + path.replace("/", "\\") if self.wine else path


def play(build, setup, scene_lines, workdir):
    game = os.path.join(workdir, "game")
    run = os.path.join(workdir, "run")
    sdk_folder = os.path.join(workdir, "sdk")
    for folder in (game, run, sdk_folder):
        os.makedirs(folder)
    shutil.copy(build.player, game)
    shutil.copy(build.library, game)

    env = dict(os.environ)
    env.update(setup["env"])
    env["KELVIX_STANDIN_LOG"] = "sdk.log"
    env["KELVIX_STANDIN_FRAMES"] = "frames.log"
    placement = setup["sdk"]
    if placement in ("beside", "incomplete"):
        shutil.copy(build.standin if placement == "beside" else build.incomplete, game)
    elif placement == "working-directory":
        shutil.copy(build.standin, run)
    elif placement == "path":
        shutil.copy(build.standin, sdk_folder)
        if build.wine:
            env["WINEPATH"] = build.host_path(sdk_folder)
        else:
            env["PATH"] = sdk_folder + os.pathsep + env.get("PATH", "")

    with open(os.path.join(run, "scene.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(scene_lines) + "\n")
    player = os.path.join(game, os.path.basename(build.player))
    for _ in range(3):
        completed = subprocess.run(build.wine + [player, "--verbose", "scene.txt"], cwd=run, env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=90)
        # Now and then, with many tests starting programs in one prefix at once, wine fails to start
        # a program at all and says so on standard output. Nothing of Kelvix ran: start it again.
        if not (build.wine and completed.returncode != 0 and WINE_COULD_NOT_START in completed.stdout):
            break
        print(f"wine could not start {os.path.basename(player)}; starting it again", file=sys.stderr)
        for log in ("sdk.log", "frames.log"):
            if os.path.exists(os.path.join(run, log)):
                os.remove(os.path.join(run, log))
    stdout = output_lines(completed.stdout)
    sdk = read_lines(os.path.join(run, "sdk.log"))
    frames = read_lines(os.path.join(run, "frames.log"))
    if frames and frames[0] == FRAME_LOG_FIRST_LINE:
        frames.pop(0)
    return Played(completed.returncode, stdout, sdk, frames, output_lines(completed.stderr))


def output_lines(output):
    lines = [line.rstrip("\r") for line in output.decode("utf-8", "replace").split("\n")]
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\r\n") for line in f]


def frames_without_times(frames):
    return [line.split(" ", 1)[1] if " " in line else line for line in frames]


def compare_frames(expected, frames):
    """The frames as expected, and those marked "+MS" at least MS after the one before."""
    wanted = []
    gaps = []
    for line in expected:
        if line.startswith("+"):
            gap, _, line = line.partition(" ")
            gaps.append((len(wanted), float(gap[1:])))
        wanted.append(line)
    ok = compare("frames", wanted, frames_without_times(frames))
    times = [float(line.split(" ", 1)[0]) for line in frames]
    for index, gap in gaps:
        if ok and index > 0 and times[index] - times[index - 1] < gap:
            print(f"frame {index + 1} came {times[index] - times[index - 1]:.3f} ms after the one before, not {gap} or more")
            ok = False
    if ok and times and (times[0] != 0.0 or times != sorted(times)):
        print(f"frame times do not start at 0 and grow: {times}")
        ok = False
    return ok


def uncalled_exports(scene, def_file):
    """The exports DEF_FILE lists that no line of SCENE calls."""
    exports = exported_names(def_file)
    called = {line.split("#", 1)[0].split()[0] for line in scene if line.split("#", 1)[0].split()}
    return [name for name in exports if name not in called]


def compare(what, expected, actual):
    if expected == actual:
        return True
    print(f"{what} differs (--- expected, +++ actual):")
    for line in difflib.unified_diff(expected, actual, "expected", "actual", lineterm="", n=2):
        print("  " + line)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the build folder under test")
    parser.add_argument("--wine", default="", help="the command that runs Windows programs, if any")
    parser.add_argument("--parity", metavar="NATIVE_BUILD", help="compare with this native build")
    parser.add_argument("--exports", metavar="DEF_FILE", help="with --parity: the scene must call every export listed")
    parser.add_argument("--state", help="the row of a states file to play")
    parser.add_argument("--list-states", action="store_true", help="print the states of a states file, for CMake")
    parser.add_argument("file")
    arguments = parser.parse_args()
    if arguments.list_states:
        print(";".join(state_names(arguments.file)), end="")
        return 0
    build = Build(arguments.build, arguments.wine)

    with tempfile.TemporaryDirectory(prefix="kelvix-e2e-") as workdir:
        if arguments.parity:
            native = Build(arguments.parity, "")
            if not os.path.exists(native.player):
                sys.exit(f"no native build in {arguments.parity}: build the native-sanitized preset first")
            with open(arguments.file, encoding="utf-8") as f:
                scene = [line.rstrip("\n") for line in f]
            uncalled = uncalled_exports(scene, arguments.exports) if arguments.exports else []
            if uncalled:
                print(f"{arguments.file} calls no {', '.join(uncalled)}: every export must be compared")
            setup = {"sdk": "beside", "env": {}, "exit": 0}
            a = play(native, setup, scene, os.path.join(workdir, "native"))
            b = play(build, setup, scene, os.path.join(workdir, "other"))
            ok = a.code == 0 and b.code == 0 and len(a.sdk) > 0
            if not ok:
                print(f"exit codes {a.code}, {b.code}; {len(a.sdk)} SDK calls")
                print("\n".join(a.stderr + b.stderr))
            ok = ok and not uncalled
            ok = compare("standard output", native.as_scenario(a.stdout), build.as_scenario(b.stdout)) and ok
            ok = compare("SDK calls", a.sdk, b.sdk) and ok
            ok = compare("frames", frames_without_times(a.frames), frames_without_times(b.frames)) and ok
            print(f"{len(a.sdk)} SDK calls and {len(a.frames)} frames compared")
            return 0 if ok else 1

        if arguments.file.endswith(".states"):
            if not arguments.state:
                sys.exit(f"{arguments.file}: a states file is played one --state at a time")
            setup, sections = state_scenario(arguments.file, arguments.state)
        else:
            setup, sections = parse(arguments.file)
        played = play(build, setup, sections["scene"], workdir)
        ok = True
        if setup["covers"]:
            missing = uncalled_exports(sections["scene"], os.path.join(arguments.build, "kelvix.def"))
            if missing:
                print(f"the scene calls every export but {', '.join(missing)}")
                ok = False
        if played.code != setup["exit"]:
            print(f"exit code {played.code}, expected {setup['exit']}")
            print("\n".join(played.stderr))
            ok = False
        if "stderr" in sections:
            ok = compare("standard error", build.as_built(sections["stderr"]), played.stderr) and ok
        ok = compare("standard output", build.as_built(sections["stdout"]), played.stdout) and ok
        if "sdk" in sections:
            ok = compare("SDK calls", sections["sdk"], played.sdk) and ok
        if "frames" in sections:
            ok = compare_frames(sections["frames"], played.frames) and ok
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

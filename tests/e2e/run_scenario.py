#!/usr/bin/env python3
"""Plays one scenario through a real Kelvix build, each in its own process and folder, and
compares the program's standard output and the stand-in SDK's call log line by line.

A scenario file:
    # what it shows
    sdk: beside | path | working-directory | incomplete | none
    env: NAME=VALUE            (any number; read by the stand-in SDK)
    --- scene                  (export calls, as kelvix-play reads them)
    --- stdout                 (every line expected, in order)
    --- sdk                    (optional: every SDK call expected, in order; empty means none)

Scenarios name the SDK library "RzChromaSDK.dll"; a 64-bit Windows build loads
"RzChromaSDK64.dll" instead and names that in its lines, so expectations are read with its name.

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

from def_file import exported_names
from pe_file import PeFile

PLACEMENTS = ("beside", "path", "working-directory", "incomplete", "none")
# The SDK library as scenarios name it, and as each Windows processor's build loads it.
SCENARIO_SDK_LIBRARY = "RzChromaSDK.dll"
SDK_LIBRARIES = {"x86": "RzChromaSDK.dll", "x64": "RzChromaSDK64.dll"}


def parse(path):
    setup = {"sdk": "beside", "env": {}}
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("--- "):
                current = line[4:].strip()
                sections[current] = []
            elif current is not None:
                sections[current].append(line)
            elif line.startswith("#") or not line.strip():
                continue
            else:
                key, _, value = line.partition(":")
                key, value = key.strip(), value.strip()
                if key == "sdk":
                    if value not in PLACEMENTS:
                        sys.exit(f"{path}: sdk must be one of {', '.join(PLACEMENTS)}")
                    setup["sdk"] = value
                elif key == "env":
                    name, _, setting = value.partition("=")
                    setup["env"][name.strip()] = setting.strip()
                else:
                    sys.exit(f"{path}: unknown setting {key!r}")
    for name in sections:  # trailing blank lines are layout, not expectations
        while sections[name] and not sections[name][-1].strip():
            sections[name].pop()
    if "scene" not in sections or "stdout" not in sections:
        sys.exit(f"{path}: needs a '--- scene' and a '--- stdout' section")
    return setup, sections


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
    completed = subprocess.run(build.wine + [player, "--verbose", "scene.txt"], cwd=run, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=90)
    stdout = [line.rstrip("\r") for line in completed.stdout.decode("utf-8", "replace").split("\n")]
    if stdout and stdout[-1] == "":
        stdout.pop()
    log_path = os.path.join(run, "sdk.log")
    sdk = []
    if os.path.exists(log_path):
        with open(log_path, encoding="utf-8") as f:
            sdk = [line.rstrip("\r\n") for line in f]
    return completed.returncode, stdout, sdk, completed.stderr.decode("utf-8", "replace")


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
    parser.add_argument("file")
    arguments = parser.parse_args()
    build = Build(arguments.build, arguments.wine)

    with tempfile.TemporaryDirectory(prefix="kelvix-e2e-") as workdir:
        if arguments.parity:
            native = Build(arguments.parity, "")
            if not os.path.exists(native.player):
                sys.exit(f"no native build in {arguments.parity}: build the native preset first")
            with open(arguments.file, encoding="utf-8") as f:
                scene = [line.rstrip("\n") for line in f]
            uncalled = uncalled_exports(scene, arguments.exports) if arguments.exports else []
            if uncalled:
                print(f"{arguments.file} calls no {', '.join(uncalled)}: every export must be compared")
            setup = {"sdk": "beside", "env": {}}
            code_a, out_a, sdk_a, err_a = play(native, setup, scene, os.path.join(workdir, "native"))
            code_b, out_b, sdk_b, err_b = play(build, setup, scene, os.path.join(workdir, "other"))
            ok = code_a == 0 and code_b == 0 and len(sdk_a) > 0
            if not ok:
                print(f"exit codes {code_a}, {code_b}; {len(sdk_a)} SDK calls\n{err_a}{err_b}")
            ok = ok and not uncalled
            ok = compare("standard output", native.as_scenario(out_a), build.as_scenario(out_b)) and ok
            ok = compare("SDK calls", sdk_a, sdk_b) and ok
            print(f"{len(sdk_a)} SDK calls compared")
            return 0 if ok else 1

        setup, sections = parse(arguments.file)
        code, stdout, sdk, stderr = play(build, setup, sections["scene"], workdir)
        ok = True
        if code != 0:
            print(f"exit code {code}\n{stderr}")
            ok = False
        ok = compare("standard output", build.as_built(sections["stdout"]), stdout) and ok
        if "sdk" in sections:
            ok = compare("SDK calls", sections["sdk"], sdk) and ok
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

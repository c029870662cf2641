#!/usr/bin/env python3
"""Plays one scenario through a real Kelvix build, each in its own process and folder, and
compares the program's standard output and the stand-in SDK's call log line by line.

A scenario file:
    # what it shows
    sdk: beside | path | working-directory | incomplete | none
    env: NAME=VALUE            (any number; read by the stand-in SDK)
    covers: every-export       (optional: the scene must call every export the DLL has)
    --- scene                  (export calls, as kelvix-play reads them)
    --- stdout                 (every line expected, in order)
    --- sdk                    (optional: every SDK call expected, in order; empty means none)

With --parity NATIVE_BUILD SCENE the scene is played through both builds and their outputs
and SDK logs must be identical.
"""
import argparse
import difflib
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

PLACEMENTS = ("beside", "path", "working-directory", "incomplete", "none")
DEF_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "exports", "kelvix.def")


def parse(path):
    setup = {"sdk": "beside", "env": {}, "covers": False}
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
                elif key == "covers" and value == "every-export":
                    setup["covers"] = True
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
        self.standin = os.path.join(folder, "standin-sdk", "RzChromaSDK.dll")
        self.incomplete = os.path.join(folder, "standin-sdk-incomplete", "RzChromaSDK.dll")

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


def uncalled_exports(scene_lines):
    """The exports of the DLL's .def file that the scene never calls."""
    with open(DEF_FILE, encoding="utf-8") as f:
        exports = [line.strip() for line in f if line[:1].isspace() and line.strip().replace("_", "").isupper()]
    called = {line.split("#", 1)[0].split()[0] for line in scene_lines if line.split("#", 1)[0].split()}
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
            setup = {"sdk": "beside", "env": {}}
            code_a, out_a, sdk_a, err_a = play(native, setup, scene, os.path.join(workdir, "native"))
            code_b, out_b, sdk_b, err_b = play(build, setup, scene, os.path.join(workdir, "other"))
            ok = code_a == 0 and code_b == 0 and len(sdk_a) > 0
            if not ok:
                print(f"exit codes {code_a}, {code_b}; {len(sdk_a)} SDK calls\n{err_a}{err_b}")
            ok = compare("standard output", out_a, out_b) and ok
            ok = compare("SDK calls", sdk_a, sdk_b) and ok
            print(f"{len(sdk_a)} SDK calls compared")
            return 0 if ok else 1

        setup, sections = parse(arguments.file)
        code, stdout, sdk, stderr = play(build, setup, sections["scene"], workdir)
        ok = True
        if setup["covers"]:
            missing = uncalled_exports(sections["scene"])
            if missing:
                print(f"the scene calls every export but {', '.join(missing)}")
                ok = False
        if code != 0:
            print(f"exit code {code}\n{stderr}")
            ok = False
        ok = compare("standard output", sections["stdout"], stdout) and ok
        if "sdk" in sections:
            ok = compare("SDK calls", sections["sdk"], sdk) and ok
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

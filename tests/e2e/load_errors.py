"""kelvix-play says why kelvix.dll could not be loaded: with no kelvix.dll beside it (Windows error
126) and with one of the other bitness (193), each line giving the code and the likely cause."""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

SCENE = "RAZER_INIT\n"


def run_case(wine, player, dll, expected):
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(player, folder)
        if dll:
            shutil.copy(dll, os.path.join(folder, "kelvix.dll"))
        with open(os.path.join(folder, "scene.txt"), "w", encoding="utf-8") as scene:
            scene.write(SCENE)
        completed = subprocess.run(wine + [os.path.basename(player), "scene.txt"], cwd=folder,
                                   capture_output=True, text=True, timeout=60, check=False)
    lines = [line.rstrip("\r") for line in completed.stderr.splitlines() if line.strip()]
    problems = []
    if completed.returncode != 1:
        problems.append(f"exit code {completed.returncode}, not 1")
    if len(lines) != 1 or not all(part in lines[0] for part in expected):
        problems.append(f"stderr {lines!r} is not one line with {expected!r}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine", required=True, help="the command that runs Windows programs")
    parser.add_argument("--player", required=True, help="kelvix-play.exe of this build")
    parser.add_argument("--other-dll", required=True, help="kelvix.dll of the other bitness")
    parser.add_argument("--bits", required=True, choices=["32", "64"], help="this build's bitness")
    arguments = parser.parse_args()
    wine = shlex.split(arguments.wine)
    other = "64" if arguments.bits == "32" else "32"
    if not os.path.exists(arguments.other_dll):
        print(f"{arguments.other_dll} is not built: the {other}-bit build makes it")
        return 77

    cases = [
        ("no kelvix.dll", None,
         ["kelvix.dll could not be loaded: Windows error 126 (", "no kelvix.dll beside kelvix-play.exe"]),
        (f"a {other}-bit kelvix.dll", arguments.other_dll,
         ["kelvix.dll could not be loaded: Windows error 193 (",
          f"probably a {other}-bit DLL; this {arguments.bits}-bit player needs the {arguments.bits}-bit one"]),
    ]
    failed = False
    for name, dll, expected in cases:
        for problem in run_case(wine, arguments.player, dll, expected):
            print(f"{name}: {problem}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

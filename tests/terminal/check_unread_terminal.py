#!/usr/bin/env python3
"""The terminal view never holds the game: game_with_view draws 400 frames of the view into a pipe
that nobody reads until the game says it is done, far more than the pipe holds. A view drawn on
the game's thread would block in its first few frames; drawn on its own thread, the game plays on.

  check_unread_terminal.py [--wine COMMAND] PROGRAM

With --wine, PROGRAM is a Windows build of the game, run by COMMAND (a wine command line): the
view's thread is then the stand-in's Windows one.
"""
import argparse
import os
import shlex
import subprocess
import sys
import tempfile
import time

FRAMES = 400
HANG = 60  # seconds; only a game held up by its view comes near it


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", default="", help="the command that runs Windows programs")
    parser.add_argument("program")
    arguments = parser.parse_args()
    reader, writer = os.pipe()
    with tempfile.TemporaryFile() as errors:
        game = subprocess.Popen(shlex.split(arguments.wine) + [arguments.program, str(FRAMES), "--lines-on-stderr"],
                                stdin=subprocess.DEVNULL, stdout=writer, stderr=errors)
        os.close(writer)
        deadline = time.monotonic() + HANG
        while game.poll() is None and time.monotonic() < deadline:
            time.sleep(0.05)
        held = game.poll() is None
        if held:
            game.kill()
        os.close(reader)
        game.wait()
        errors.seek(0)
        lines = errors.read().decode(errors="replace").splitlines()
    if held or not lines or lines[-1] != "game done":
        last = lines[-1] if lines else "nothing"
        sys.exit(f"with its terminal unread the game did not finish its {FRAMES} frames (its last line: {last})")
    print(f"{FRAMES} frames played with the terminal unread: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Each picture of the terminal view reaches standard output in one write: game_with_view draws
its frames beside its own lines into a pipe, traced by strace, and the bytes are cut where each
write of the process ended. No cut may fall inside an escape sequence, since a console handed
the two halves in two writes (wine's own, for one) may show the second half as text.

  check_whole_pictures.py [--wine COMMAND] PROGRAM
"""
import argparse
import os
import re
import shlex
import subprocess
import sys
import tempfile

FRAMES = 30
# An escape sequence from its start: ESC, "[", parameters and intermediates, then its final byte;
# or ESC and one byte ("ESC 7" saves the cursor, "ESC 8" brings it back).
ESCAPE = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|[0-Z\\-~])")


def cut_inside_escape(piece):
    """True when PIECE ends before the end of an escape sequence it started."""
    start = piece.rfind(b"\x1b")
    if start < 0:
        return False
    return ESCAPE.match(piece, start) is None


def written_to(pipe, trace):
    """The sizes of the writes into PIPE ("pipe:[INODE]", as strace -y names a descriptor), in the
    order they ended, whichever descriptor the process used (wine writes a handle through one of
    its own): "PID write(FD<PIPE>, ...) = N", or, when another thread's call came between,
    "PID write(FD<PIPE>, ... <unfinished ...>" and later "PID <... write resumed>...) = N"."""
    sizes, pending = [], set()
    target = f"<{pipe}>,"
    for line in trace.splitlines():
        pid, _, call = line.partition(" ")
        call = call.strip()
        into = call.startswith("write(") and target in call.split(" ", 1)[0]
        if into and call.endswith("<unfinished ...>"):
            pending.add(pid)
        elif call.startswith("<... write resumed>") and pid in pending:
            pending.discard(pid)
            sizes.append(int(call.rsplit("= ", 1)[1].split()[0]))
        elif into and "= " in call:
            sizes.append(int(call.rsplit("= ", 1)[1].split()[0]))
    return sizes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", default="", help="the command that runs Windows programs")
    parser.add_argument("program")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="kelvix-pictures-") as work:
        trace = os.path.join(work, "writes.txt")
        output = os.path.join(work, "output.bin")
        command = shlex.split(arguments.wine) + [arguments.program, str(FRAMES)]
        with open(output, "wb") as out:
            # A pipe, as "| cat" gives: read to its end while the game writes.
            # LeakSanitizer cannot work under a tracer: the sanitized build's leak check stays off here.
            env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
            game = subprocess.Popen(["strace", "-f", "-y", "-qq", "-e", "trace=write", "-e", "signal=none", "-o", trace]
                                    + command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, env=env)
            pipe = f"pipe:[{os.fstat(game.stdout.fileno()).st_ino}]"
            data, _ = game.communicate(b"\n", timeout=120)
            out.write(data)
        with open(trace, encoding="utf-8", errors="replace") as f:
            sizes = written_to(pipe, f.read())
    if game.returncode != 0 or b"game after the view" not in data:
        sys.exit(f"the game did not play to its end (exit code {game.returncode})")
    if sum(sizes) != len(data):
        sys.exit(f"the writes traced carry {sum(sizes)} bytes, the pipe {len(data)}")
    pictures = data.count(b"Kelvix virtual devices")
    if pictures == 0:
        sys.exit("no picture of the view came")
    at = 0
    for number, size in enumerate(sizes):
        piece = data[at:at + size]
        at += size
        if cut_inside_escape(piece):
            sys.exit(f"write {number + 1} of {len(sizes)} ends inside an escape sequence: ...{piece[-24:]!r}")
        if piece.count(b"Kelvix virtual devices") > 0 and not ESCAPE.match(piece):
            sys.exit(f"write {number + 1} holds a picture that does not start with its escape sequence")
    print(f"{pictures} pictures in {len(sizes)} writes, none cut inside an escape sequence: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The terminal view in a real terminal (tmux): the game's own lines stay readable beside it.

  check_game_lines.py PROGRAM

Runs PROGRAM (game_with_view) in a detached tmux session of a server of its own, reads back the
screen and the history, and checks that the view is whole, that every line the game wrote is
there once and in order, and that none of them lies under the view.
"""
import os
import subprocess
import sys
import time

WIDTH, HEIGHT = 100, 40
VIEW_LINES = 22


def tmux(server, *arguments):
    return subprocess.run(["tmux", "-L", server, "-f", "/dev/null", *arguments], check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout


def wait_for(server, text):
    deadline = time.monotonic() + 30
    while text not in tmux(server, "capture-pane", "-p"):
        if time.monotonic() > deadline:
            sys.exit(f"no '{text}' on the screen:\n" + tmux(server, "capture-pane", "-p"))
        time.sleep(0.1)
    return tmux(server, "capture-pane", "-p").split("\n")


def run_game(program, arguments, server):
    """The screen while the view is shown, then everything the terminal holds once the game gave
    the terminal back and wrote one more line."""
    # The shell's sleep keeps the pane open after the game, so that its last screen can be read.
    tmux(server, "new-session", "-d", "-x", str(WIDTH), "-y", str(HEIGHT),
         " ".join([program, *arguments]) + "; sleep 60")
    try:
        during = wait_for(server, "game done")
        tmux(server, "send-keys", "Enter")
        after = wait_for(server, "game after the view")
        return during, after, tmux(server, "capture-pane", "-p", "-S", "-").split("\n")
    finally:
        subprocess.run(["tmux", "-L", server, "kill-server"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    program = sys.argv[1]
    problems = []
    # (arguments, how many game lines, where the view is: its first screen line)
    cases = [
        (["10"], 10, HEIGHT - VIEW_LINES),
        (["40"], 40, HEIGHT - VIEW_LINES),
        (["10", "--size-unknown"], 10, 0),
    ]
    for index, (arguments, lines, view_top) in enumerate(cases):
        what = "game_with_view " + " ".join(arguments)
        screen, after, everything = run_game(program, arguments, f"kelvix-view-{os.getpid()}-{index}")
        view = screen[view_top:view_top + VIEW_LINES]
        if not view[0].startswith("Kelvix virtual devices") or f"{(lines - 1) * 0.04:.3f} s" not in view[0]:
            problems.append(f"{what}: the view's title is not on screen line {view_top}, showing the last frame")
        if view[1].strip() != "keyboard" or not any(line.strip().startswith("mouse") for line in view):
            problems.append(f"{what}: the view is not whole")
        under_view = [line for line in view if "game " in line]
        if under_view:
            problems.append(f"{what}: game lines under the view: {under_view}")
        expected = ["game before the first frame"] + [f"game line {n}" for n in range(lines)] + ["game done"]
        found = [line.rstrip() for line in everything if line.startswith("game ")]
        if found != expected + ["game after the view"]:
            problems.append(f"{what}: the game's lines read {found}")
        titles = [n for n, line in enumerate(after) if line.startswith("Kelvix virtual devices")]
        last = [n for n, line in enumerate(after) if line.startswith("game after the view")]
        if len(titles) != 1 or len(last) != 1 or last[0] < titles[0] + VIEW_LINES:
            problems.append(f"{what}: once the game has the terminal back, its next line is not below the last picture")
        if problems:
            problems.append("screen while the view was shown:\n" + "\n".join(screen))
            problems.append("screen after:\n" + "\n".join(after))
            break
    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The stand-in's window, seen on a real X server: a GUI game (window_game.exe) plays through
kelvix.dll with the stand-in beside it, under wine, on an Xvfb display of this test's own.

    window_test.py --build BUILD --prefix WINEPREFIX --arch win32|win64 pictures|close|again|dllmain|unload|no-display

The prefix's persistent wineserver is stopped first and started again at the end: its desktop
process, started by whichever program first needed it, keeps the display (or none) it was
started with, so this test runs alone (CTest's RUN_SERIAL) with a wineserver of its own.

pictures    after each of two known frames, a screenshot shows every cell of every device in the
            colour the frame log says it was sent (keyless cells at half brightness), read at
            the screen point the stand-in writes down for it (KELVIX_STANDIN_WINDOW_MAP); then a
            game that exits without RAZER_FREE while the window is open exits cleanly.
close       the window is closed while the game plays: the game runs to its end, exit code 0, and
            every frame still reaches the frame log.
again       a game that calls RAZER_FREE and RAZER_INIT after its first frame, and again after its
            second, then plays on: the window opened by the last RAZER_INIT shows its latest frames.
dllmain     a plugin DLL sets the SDK free from its DllMain while the window shows: UnInit does
            not wait out its bound for a thread that cannot end under the loader lock.
unload      a program that drives the stand-in itself shows a frame, calls UnInit and unloads the
            library: the library goes once its window has, and the window's class with it.
no-display  without DISPLAY, through three Inits, there is no window, no crash, and the game prints
            what it prints with the window turned off; asked for by KELVIX_STANDIN_WINDOW=1 (and
            only then), the stand-in says once on standard error why there is none.
"""
import argparse
import glob
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 1600, 1200
GAME_TIMEOUT = 120  # seconds; only a hang comes near it
LOOK_TIMEOUT = 30   # seconds for the window to show a frame the game has sent
DEVICE_COLUMNS = {"keyboard": 22, "mouse": 7, "mousepad": 15, "headset": 5}
DEVICE_CELLS = {"keyboard": 132, "mouse": 63, "mousepad": 15, "headset": 5}

# Cells that a reader of a failure knows by name; every other cell is checked as well.
NAMED_CELLS = {
    ("keyboard", 0, 1): "Esc",
    ("keyboard", 0, 3): "F1",
    ("keyboard", 5, 7): "Space",
    ("keyboard", 2, 2): "Q, the ability's key",
    ("keyboard", 2, 3): "W",
    ("keyboard", 3, 2): "A",
    ("keyboard", 3, 3): "S",
    ("keyboard", 3, 4): "D",
    ("keyboard", 4, 21): "numpad Enter",
    ("keyboard", 3, 21): "the keyless cell under numpad +",
    ("mouse", 2, 3): "the mouse's scroll wheel",
    ("mouse", 1, 0): "the mouse's left side light 1",
    ("mousepad", 0, 7): "the mousepad's middle light",
    ("headset", 0, 0): "the headset's first light",
}


def fail(message):
    print(message)
    sys.exit(1)


class Display:
    """An Xvfb server of this test's own: it picks a free display number and says which."""

    def __init__(self):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=[writer], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(writer)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([reader], [], [], 1)
            if ready:
                chunk = os.read(reader, 16)
                if not chunk:
                    break
                number += chunk
        os.close(reader)
        if not number.strip().isdigit():
            self.close()
            fail("Xvfb did not start")
        self.name = ":" + number.strip().decode()

    def screenshot(self):
        """The whole screen as rows of RGB bytes."""
        return subprocess.run(["/usr/bin/import", "-display", self.name, "-window", "root", "-depth", "8", "rgb:-"],
                              check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout

    def save(self, path):
        subprocess.run(["/usr/bin/import", "-display", self.name, "-window", "root", path],
                       check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        self.server.terminate()
        self.server.wait()


class Game:
    """A folder with the game, kelvix.dll and the stand-in, and wine to run them in."""

    def __init__(self, build, prefix, folder, display):
        self.folder = folder
        for name in ("window_game.exe", "close_window.exe", "plugin_host.exe", "window_plugin.dll",
                     "unload_standin.exe", "kelvix.dll"):
            shutil.copy(os.path.join(build, name), folder)
        for standin in glob.glob(os.path.join(build, "standin-sdk", "*.dll")):
            shutil.copy(standin, folder)
        self.env = {key: value for key, value in os.environ.items() if not key.startswith("KELVIX_")}
        self.env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d",
                        KELVIX_STANDIN_FRAMES="frames.log", KELVIX_STANDIN_WINDOW_MAP="map.txt")
        self.env.pop("WINEARCH", None)
        if display is None:
            self.env.pop("DISPLAY", None)
        else:
            self.env["DISPLAY"] = display.name

    def path(self, name):
        return os.path.join(self.folder, name)

    def start(self, *arguments, env=None, program="window_game.exe"):
        """Starts the game; its output goes to files, since wine's background processes may hold a pipe open."""
        output = open(self.path("game.out"), "w")
        errors = open(self.path("game.err"), "w")
        process = subprocess.Popen(["wine", program, ".", *map(str, arguments)], cwd=self.folder,
                                   env={**self.env, **(env or {})}, stdin=subprocess.DEVNULL, stdout=output,
                                   stderr=errors)
        output.close()
        errors.close()
        return process

    def error_lines(self):
        """The stand-in's lines on the game's standard error, without wine's own."""
        with open(self.path("game.err"), errors="replace") as errors:
            return [line.rstrip("\r\n") for line in errors if line.startswith("Kelvix")]

    def finish(self, process):
        """The game's exit code and its lines, once it has ended."""
        try:
            code = process.wait(timeout=GAME_TIMEOUT)
        except subprocess.TimeoutExpired:
            process.kill()
            fail(f"the game did not end within {GAME_TIMEOUT} s")
        with open(self.path("game.out"), errors="replace") as output:
            return code, [line.rstrip("\r\n") for line in output]

    def play(self, *arguments, env=None):
        return self.finish(self.start(*arguments, env=env))

    def run_tool(self, name):
        return subprocess.run(["wine", name], cwd=self.folder, env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=GAME_TIMEOUT).returncode

    def wait_for(self, name, process):
        deadline = time.monotonic() + GAME_TIMEOUT
        while not os.path.exists(self.path(name)):
            if process.poll() is not None:
                fail(f"the game ended (exit code {process.returncode}) before writing {name}")
            if time.monotonic() > deadline:
                process.kill()
                fail(f"the game wrote no {name} within {GAME_TIMEOUT} s")
            time.sleep(0.05)

    def go(self, frame):
        open(self.path(f"go-{frame}"), "w").close()

    def latest_frames(self):
        """What each device shows now: the last frame of each in the frame log, as 00BBGGRR colours."""
        frames = {}
        for device, cells in self.frame_lines():
            frames[device] = cells
        return frames

    def frame_lines(self):
        with open(self.path("frames.log")) as log:
            lines = log.read().splitlines()
        if not lines or lines[0] != "kelvix frame log 1":
            fail("the frame log has no first line")
        for line in lines[1:]:
            _, device, *runs = line.split()
            cells = []
            for run in runs:
                colour, _, count = run.partition("*")
                cells += [int(colour, 16)] * int(count or 1)
            yield device, cells

    def frames_per_device(self):
        counts = dict.fromkeys(DEVICE_CELLS, 0)
        for device, _ in self.frame_lines():
            counts[device] += 1
        return counts


def read_map(path):
    """The screen point of each cell's colour, as the stand-in drew it: {(device, row, column): (kind, x, y)}."""
    places = {}
    with open(path) as lines:
        for line in lines:
            device, row, column, kind, x, y = line.split()
            places[(device, int(row), int(column))] = (kind, int(x), int(y))
    # Every cell of every device, once each, each at a point of its own on the screen.
    for device, count in DEVICE_CELLS.items():
        cells = [cell for cell in places if cell[0] == device]
        if len(cells) != count:
            fail(f"the map places {len(cells)} cells of the {device}, not {count}")
    points = [(x, y) for _, x, y in places.values()]
    if len(set(points)) != len(points) or not all(0 <= x < WIDTH and 0 <= y < HEIGHT for x, y in points):
        fail("the map places two cells at one point, or one off the screen")
    return places


def expected_colour(kind, colour):
    """What the window shows of a cell painted COLOUR (00BBGGRR), as RGB."""
    if kind == "keyless":
        colour = (colour >> 1) & 0x7F7F7F
    return (colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)


def mismatches(shot, places, frames):
    """The cells whose 3 x 3 pixels around their point are not all their expected colour."""
    wrong = []
    for (device, row, column), (kind, x, y) in sorted(places.items()):
        wanted = expected_colour(kind, frames[device][row * DEVICE_COLUMNS[device] + column])
        around = [(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        seen = [(px, py, tuple(shot[(py * WIDTH + px) * 3:(py * WIDTH + px) * 3 + 3])) for px, py in around]
        for px, py, colour in seen:
            if colour != wanted:
                name = NAMED_CELLS.get((device, row, column), "cell")
                wrong.append(f"{name} {device} ({row}, {column}) at ({px}, {py}): expected "
                             "#%02X%02X%02X, seen #%02X%02X%02X" % (wanted + colour))
                break
    return wrong


REPORT_COLOUR = (255, 200, 90)  # the status line's words when the real SDK would differ


def report_pixels(shot, places):
    """How many pixels below the devices, in the status lines, have the colour of a report."""
    xs = [x for _, x, _ in places.values()]
    top = max(y for _, _, y in places.values()) + 10
    wanted = bytes(REPORT_COLOUR)
    return sum(1 for y in range(top, HEIGHT) for x in range(min(xs), max(xs) + 1)
               if shot[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] == wanted)


def look(display, game, frame, places):
    """Waits until the window shows what the devices were last sent, and returns that."""
    frames = game.latest_frames()
    if set(frames) != set(DEVICE_CELLS):
        fail(f"after frame {frame} the frame log has frames of {sorted(frames)} only")
    deadline = time.monotonic() + LOOK_TIMEOUT
    while True:
        wrong = mismatches(display.screenshot(), places, frames)
        if not wrong:
            display.save(game.path(f"frame-{frame}.png"))
            return frames
        if time.monotonic() > deadline:
            display.save(game.path(f"frame-{frame}.png"))
            fail(f"after frame {frame} the window shows {len(wrong)} cells wrong (screenshot in "
                 f"{game.path(f'frame-{frame}.png')}):\n  " + "\n  ".join(wrong[:20]))
        time.sleep(0.2)


# The arrow keys' labels as the stills and the page draw them (standin/layout/device_shapes.h): 5 x 7
# pixels, each row's leftmost in bit 4, two screen pixels to one; in the window the label's top-left
# corner is 14 pixels left of and 26 above the key's colour point, 3 inside the face.
ARROWS = {(4, 16): ("Up", [0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04]),
          (5, 16): ("Down", [0x04, 0x04, 0x04, 0x04, 0x15, 0x0E, 0x04]),
          (5, 15): ("Left", [0x00, 0x04, 0x08, 0x1F, 0x08, 0x04, 0x00]),
          (5, 17): ("Right", [0x00, 0x04, 0x02, 0x1F, 0x02, 0x04, 0x00])}


def arrow_problems(shot, places):
    """The arrow keys whose faces show anything but their colour and their arrow's pixels."""
    problems = []
    for (row, column), (name, rows) in ARROWS.items():
        _, x, y = places[("keyboard", row, column)]
        pixel = lambda px, py: shot[(py * WIDTH + px) * 3:(py * WIDTH + px) * 3 + 3]  # noqa: E731
        face = pixel(x, y)
        # The face is 34 pixels square, from 17 left of the colour point and 29 above it.
        seen = {(px - x, py - y) for py in range(y - 29, y + 5) for px in range(x - 17, x + 17) if pixel(px, py) != face}
        wanted = {(-14 + 2 * bit + i, -26 + 2 * line + j) for line, bits in enumerate(rows) for bit in range(5)
                  if bits >> (4 - bit) & 1 for i in (0, 1) for j in (0, 1)}
        if seen != wanted:
            problems.append(f"{name}: {len(seen)} label pixels, {len(seen & wanted)} of the arrow's {len(wanted)}")
    return problems


def expected_lines(frames, freed=True):
    lines = ["RAZER_INIT = 0"] + [f"frame {n}" for n in range(1, frames + 1)]
    return lines + (["RAZER_FREE = 0"] if freed else []) + [f"played {frames} frames"]


def game_lines(lines):
    """The game's own lines, without Kelvix's."""
    return [line for line in lines if line.startswith(("RAZER_", "frame ", "played "))]


def check_ended(code, lines, wanted):
    if code != 0:
        fail(f"the game ended with exit code {code}; its output:\n" + "\n".join(lines))
    if game_lines(lines) != wanted:
        fail("the game printed\n  " + "\n  ".join(lines) + "\nexpected its lines\n  " + "\n  ".join(wanted))


def pictures(game, display):
    process = game.start(2, 1, 2)
    shown = {}
    for frame in (1, 2):
        game.wait_for(f"shown-{frame}", process)
        game.wait_for("map.txt", process)
        shown[frame] = look(display, game, frame, read_map(game.path("map.txt")))
        if frame == 1:
            wrong_arrows = arrow_problems(display.screenshot(), read_map(game.path("map.txt")))
            if wrong_arrows:
                fail("the window does not label the arrow keys with the arrows the stills and the page draw "
                     f"(screenshot in {game.path('frame-1.png')}):\n  " + "\n  ".join(wrong_arrows))
        game.go(frame)
    check_ended(*game.finish(process), expected_lines(2))
    # The window showed the keys the game lit by their virtual-key codes: W, A, S and D blue on both
    # frames, Q white on the second only.
    blue, white = 0x00FF0000, 0x00FFFFFF
    for frame, q in ((1, None), (2, white)):
        keyboard = shown[frame]["keyboard"]
        for name, (row, column) in {"W": (2, 3), "A": (3, 2), "S": (3, 3), "D": (3, 4)}.items():
            if keyboard[row * 22 + column] != blue:
                fail(f"after frame {frame} {name} is #{keyboard[row * 22 + column]:08X}, not lit blue")
        if (keyboard[2 * 22 + 2] == white) != (q == white):
            fail(f"after frame {frame} Q, the ability's key, is #{keyboard[2 * 22 + 2]:08X}")
    # The second look saw a change on every device, at a named cell.
    for device in DEVICE_CELLS:
        cells = [(row, column) for (named_device, row, column) in NAMED_CELLS if named_device == device]
        if all(shown[1][device][r * DEVICE_COLUMNS[device] + c] == shown[2][device][r * DEVICE_COLUMNS[device] + c]
               for r, c in cells):
            fail(f"the two frames show the same colours at the {device}'s named cells: the second look proves nothing")
    places = read_map(game.path("map.txt"))
    if report_pixels(display.screenshot(), places) != 0:
        fail("the status line says the real SDK would differ, for a game that used it as it wants")
    # A game that calls RAZER_INIT twice and ends while the window is open, without RAZER_FREE:
    # the status line says what the real SDK would do, and the game exits cleanly.
    os.remove(game.path("map.txt"))
    process = game.start(3, "--no-free", "--init-twice", 3)
    game.wait_for("shown-3", process)
    game.wait_for("map.txt", process)
    deadline = time.monotonic() + LOOK_TIMEOUT
    while report_pixels(display.screenshot(), read_map(game.path("map.txt"))) == 0:
        if time.monotonic() > deadline:
            display.save(game.path("second-init.png"))
            process.kill()
            fail("after a second RAZER_INIT the status line does not say that the real SDK would differ "
                 f"(screenshot in {game.path('second-init.png')})")
        time.sleep(0.2)
    game.go(3)
    check_ended(*game.finish(process), expected_lines(3, freed=False)[:1] + expected_lines(3, freed=False))
    if SECOND_INIT not in game.error_lines():
        fail(f"after a second RAZER_INIT the stand-in did not say on standard error: {SECOND_INIT}")
    # And one that ends at once, while the window is still being made.
    check_ended(*game.play(0, "--no-free"), expected_lines(0, freed=False))


def close(game, _display):
    frames = 100
    process = game.start(frames, 20)
    game.wait_for("shown-20", process)
    game.wait_for("map.txt", process)
    if game.run_tool("close_window.exe") != 0:
        process.kill()
        fail("the window could not be closed")
    game.go(20)
    check_ended(*game.finish(process), expected_lines(frames))
    counts = game.frames_per_device()
    if any(count != frames for count in counts.values()):
        fail(f"the frame log holds {counts} frames, not {frames} of each device")


def again(game, display):
    process = game.start(200, "--again", 1, "--again", 2, 1, 200)
    game.wait_for("shown-1", process)
    game.wait_for("map.txt", process)
    look(display, game, 1, read_map(game.path("map.txt")))
    # Each new window writes its map anew.
    os.remove(game.path("map.txt"))
    game.go(1)
    game.wait_for("shown-200", process)
    game.wait_for("map.txt", process)
    look(display, game, 200, read_map(game.path("map.txt")))
    game.go(200)
    check_ended(*game.finish(process), again_lines(200, (1, 2)))


SECOND_INIT = "Kelvix SDK stand-in: Init was called again while initialised; the real SDK may refuse it"
STALLED = "Kelvix SDK stand-in: the window did not answer UnInit within 2 s; UnInit goes on without it"


def dllmain(game, _display):
    code, lines = game.finish(game.start(program="plugin_host.exe"))
    wanted = ["RAZER_INIT = 0", "RAZER_FREE in DllMain = 0", "plugin unloaded"]
    if code != 0 or [line for line in lines if not line.startswith(("Dll loaded", "Procedures", "Chroma", "Unloaded"))] != wanted:
        fail(f"the plugin's host ended with exit code {code} and printed\n  " + "\n  ".join(lines) +
             "\nexpected its lines\n  " + "\n  ".join(wanted))
    if STALLED in game.error_lines():
        fail("RAZER_FREE from the plugin's DllMain waited out its bound: " + STALLED)


def unload(game, _display):
    code, lines = game.finish(game.start(program="unload_standin.exe"))
    wanted = ["Init = 0", "UnInit = 0", "unloaded, its window class gone"]
    if code != 0 or lines != wanted:
        fail(f"the program that unloads the stand-in ended with exit code {code} and printed\n  " +
             "\n  ".join(lines) + "\nexpected\n  " + "\n  ".join(wanted))


def again_lines(frames, after):
    """What the game prints when it frees and initialises again after each frame in AFTER."""
    lines = expected_lines(frames)
    for frame in sorted(after, reverse=True):
        at = lines.index(f"frame {frame}") + 1
        lines[at:at] = ["RAZER_FREE = 0", "RAZER_INIT = 0"]
    return lines


def no_display(game, _display):
    frames = 30
    runs = {}
    # Three Inits each time, so three windows that cannot be had: at most one line about them.
    for setting in ("0", None, "1"):
        env = {} if setting is None else {"KELVIX_STANDIN_WINDOW": setting}
        named = "unset" if setting is None else setting
        code, lines = game.play(frames, "--again", 10, "--again", 20, env=env)
        check_ended(code, lines, again_lines(frames, (10, 20)))
        failures = [line for line in game.error_lines() if line.startswith("Kelvix SDK stand-in: no window: ")]
        wanted = ["Kelvix SDK stand-in: no window: CreateWindowExA failed"] if setting == "1" else []
        if [line.split(" (")[0] for line in failures] != wanted:
            fail(f"KELVIX_STANDIN_WINDOW={named} without a display: the stand-in said {failures}, expected {wanted}")
        if os.path.exists(game.path("map.txt")):
            fail(f"KELVIX_STANDIN_WINDOW={named} without a display drew a window")
        counts = game.frames_per_device()
        if any(count != frames for count in counts.values()):
            fail(f"KELVIX_STANDIN_WINDOW={named}: the frame log holds {counts} frames, not {frames} of each device")
        runs[named] = lines
    for named in ("unset", "1"):
        if runs[named] != runs["0"]:
            fail(f"without a display, the game's output with KELVIX_STANDIN_WINDOW={named}:\n  " +
                 "\n  ".join(runs[named]) + "\ndiffers from that with the window turned off:\n  " +
                 "\n  ".join(runs["0"]))


def stop_wineserver(prefix):
    """Ends PREFIX's wineserver and every wine process of it, and waits until they are gone."""
    env = {**os.environ, "WINEPREFIX": prefix}
    for option in ("-k", "-w"):
        subprocess.run(["wineserver", option], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=False)


CASES = {"pictures": (pictures, True), "close": (close, True), "again": (again, True), "dllmain": (dllmain, True),
         "unload": (unload, True),
         "no-display": (no_display, False)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the Windows build folder")
    parser.add_argument("--prefix", required=True, help="the wine prefix to run in")
    parser.add_argument("--arch", required=True, choices=["win32", "win64"], help="the prefix's kind")
    parser.add_argument("--keep", action="store_true", help="keep the folder with the screenshots, logs and map")
    parser.add_argument("case", choices=sorted(CASES))
    arguments = parser.parse_args()
    case, needs_display = CASES[arguments.case]
    build = os.path.abspath(arguments.build)
    folder = tempfile.mkdtemp(prefix=f"window-{arguments.case}-", dir=build)
    prefix = os.path.abspath(arguments.prefix)
    wine_prefix = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine-prefix.sh")
    stop_wineserver(prefix)
    display = Display() if needs_display else None
    try:
        case(Game(build, prefix, folder, display), display)
    finally:
        stop_wineserver(prefix)
        if display is not None:
            display.close()
        subprocess.run([wine_prefix, "start", prefix, arguments.arch], check=True)
    if arguments.keep:
        print(f"screenshots, frame log and map in {folder}")
    else:
        shutil.rmtree(folder)
    print(f"{arguments.case}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

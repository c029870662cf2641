#!/usr/bin/env python3
"""The checked DLL against the shipped one, one misuse at a time: each case is a few calls of a
game, played by the scene player through both DLLs of one build. The checked DLL must write
exactly the case's "Kelvix check:" lines and otherwise the shipped DLL's lines, send the same SDK
calls and show the same frames; the shipped DLL must write no such line.

    misuses.py --build BUILD --wine WINE --other-sdk OTHER_PROCESSORS_STANDIN [CASE ...]
    misuses.py --list      (the cases' names, for CTest)
    misuses.py --guide INTEGRATION.md   (the guide gives the cases' lines)
"""
import argparse
import copy
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run_scenario import Build, compare, frames_without_times, play  # noqa: E402

CHECK = "Kelvix check: "
KB = "KEYBOARD"
INIT_ADVICE = "call RAZER_INIT once when the game starts, and display only after it returned 0"
FINITE_ADVICE = ("and every argument must be a finite number (Kelvix makes a whole number of it -2147483648, and a bar of "
                 "it dark); look for the division or the unset variable that made it")
CHANNEL = "and a colour channel runs from 0 to 255 (Kelvix keeps the low 8 bits of its whole part: this one shows as"
PRIORITY = "and a priority is a whole number from -2147483648 to 2147483647 (this one becomes"
STEP_ADVICE = ("and the death animation's steps are 0 to 34 (0 to 9 fade to white, 10 to 33 grow a red disc, 34 is all "
               "red, as is any other step); count the step from 0 to 34, then end the effect")
MAXIMUM_ADVICE = "and a bar needs a maximum above 0 (with this one it stays dark); pass the largest value the bar can show"
UNLOADING = ("kelvix.dll is unloading (the game freed it, or is ending) while the SDK is still initialised: the player's "
             "lighting stays as the game left it until the vendor's service notices; call RAZER_FREE before the game ends "
             "or frees kelvix.dll")
KEY_ADVICE = ("which no key of the keyboard has on the player's layout (nothing was painted); pass a VK_ code of the "
              "guide's table of keys, or light a key that has none (numpad Enter, Fn, M1 to M5, the logo) by its cell "
              "with KEYBOARD_ADD_CELL_EFFECT")
SCAN_CODE_ADVICE = ("which no key of the keyboard has (nothing was painted); pass a scan code of the guide's table, as a "
                    "window message gives it: (lParam >> 16) & 0xFF, plus 0xE000 when bit 24 is set")
END_ADVICE = ("the list is never emptied, so it grows every frame and every display takes longer; call KEYBOARD_EFFECT_END "
              "after each display (or KEYBOARD_CLEAR_ALL)")
SDK_ADVICE = "install the vendor's Chroma SDK (it comes with Razer Synapse), or put the {bits} {sdk} beside the game"
# Where a Windows process looks beside its own folder: the system folder, then wine's PATH.
WINDOWS_FOLDERS = ["C:\\windows\\system32", "C:\\windows", "C:\\windows\\system32\\wbem",
                   "C:\\windows\\system32\\WindowsPowershell\\v1.0"]


def case(scene, checks, sdk="beside", env=None, guide=0):
    """GUIDE: which of the CHECKS the guide's "Catching mistakes" gives word for word (None: none,
    for a line that names the test's own folders or says nothing new)."""
    return {"scene": scene, "checks": checks, "sdk": sdk, "env": env or {}, "guide": guide}


# Each case: a few calls of a game and every check line the checked DLL must write for them, in
# order. {sdk} is the SDK library's name, {bits} "32-bit" or "64-bit", {game} the game's folder.
CASES = {
    "well_behaved": case(["RAZER_INIT", f"{KB}_ADD_STATIC_EFFECT 1 2 3 0", f"{KB}_DISPLAY_EFFECT", f"{KB}_EFFECT_END",
                          f"{KB}_ADD_HEALTHBAR_EFFECT 50 100 -7", f"{KB}_ADD_DEATH_ANIMATION_EFFECT 33 2",
                          f"{KB}_ADD_COOLDOWN_EFFECT 0 10 -17 1", f"{KB}_ADD_ARROW_UP_EFFECT 0 5 0",
                          f"{KB}_ADD_KEY_EFFECT 87 0 0 255 3", f"{KB}_ADD_CELL_EFFECT 5 21 9 9 9 3",
                          "MOUSE_ADD_CELL_EFFECT 8 6 1 1 1 0", "MOUSEPAD_ADD_CELL_EFFECT 14 1 1 1 0",
                          "HEADSET_ADD_CELL_EFFECT 0 1 1 1 0", "KELVIX_VERSION", "KELVIX_SET_CONSOLE 1",
                          # Numbers that truncate to what they mean: a channel of 43, cell (0, 3), W, pad cell 0.
                          f"{KB}_ADD_STATIC_EFFECT 43.33 0.5 254.99 0", f"{KB}_ADD_CELL_EFFECT -0.5 3 1 1 1 0",
                          f"{KB}_ADD_KEY_EFFECT 87.5 0 0 255 3", "MOUSEPAD_ADD_CELL_EFFECT -0.9 1 1 1 0",
                          f"{KB}_DISPLAY_EFFECT", f"{KB}_EFFECT_END", "RAZER_FREE"], []),
    # Long lists ended at every frame, and one that grows over two displays only, are no missing end.
    "lists_ended": case(
        ["RAZER_INIT", "repeat frame 1 5", "repeat key 1 71", f"{KB}_ADD_KEY_EFFECT 87 0 0 255 key", "end",
         f"{KB}_DISPLAY_EFFECT", f"{KB}_EFFECT_END", "end",
         "repeat frame 1 5", "repeat row 0 5", "repeat column 0 21", f"{KB}_ADD_CELL_EFFECT row column 9 9 9 1", "end",
         "end", f"{KB}_ADD_CELL_EFFECT 0 0 1 1 1 2", f"{KB}_DISPLAY_EFFECT", f"{KB}_CLEAR_ALL", "end",
         "MOUSE_ADD_STATIC_EFFECT 1 1 1 0", "MOUSE_DISPLAY_EFFECT", "MOUSE_ADD_STATIC_EFFECT 1 1 1 0",
         "MOUSE_DISPLAY_EFFECT", "MOUSE_ADD_STATIC_EFFECT 1 1 1 0", "MOUSE_DISPLAY_EFFECT", "MOUSE_DISPLAY_EFFECT",
         "MOUSE_EFFECT_END", "RAZER_FREE"], []),
    "display_before_init": case(
        [f"{KB}_ADD_STATIC_EFFECT 255 0 0 0", f"{KB}_DISPLAY_EFFECT", f"{KB}_DISPLAY_EFFECT", "MOUSE_DISPLAY_EFFECT",
         "RAZER_INIT", f"{KB}_DISPLAY_EFFECT", "RAZER_FREE"],
        ["KEYBOARD_DISPLAY_EFFECT() on the keyboard before a successful RAZER_INIT: nothing was sent to the keyboard; " + INIT_ADVICE,
         "MOUSE_DISPLAY_EFFECT() on the mouse before a successful RAZER_INIT: nothing was sent to the mouse; " + INIT_ADVICE,
         "at RAZER_FREE: a display before a successful RAZER_INIT on the keyboard happened 1 more time after its line"]),
    "init_twice": case(["RAZER_INIT", "RAZER_INIT", "RAZER_FREE"], [
        "RAZER_INIT(): the SDK is initialised already; call RAZER_INIT once when the game starts, and again only after RAZER_FREE"]),
    "free_without_init": case(["RAZER_FREE"], [
        "RAZER_FREE(): no successful RAZER_INIT came before it; call RAZER_FREE once, when the game ends, after a RAZER_INIT "
        "that returned 0"]),
    "free_twice": case(["RAZER_INIT", "RAZER_FREE", "RAZER_FREE"], [
        "RAZER_FREE(): no successful RAZER_INIT came before it since the last RAZER_FREE; call RAZER_FREE once, when the "
        "game ends, after a RAZER_INIT that returned 0"]),
    "display_after_free": case(["RAZER_INIT", "HEADSET_DISPLAY_EFFECT", "RAZER_FREE", "HEADSET_DISPLAY_EFFECT"], [
        "HEADSET_DISPLAY_EFFECT() on the headset after RAZER_FREE: the vendor's SDK may refuse it, though the stand-in "
        "shows it; display only between RAZER_INIT and RAZER_FREE"]),
    # What recurred since the last RAZER_FREE is counted when Kelvix unloads.
    "unload_while_initialised": case(
        ["RAZER_INIT", "MOUSEPAD_ADD_STATIC_EFFECT 0 0 256 0", "MOUSEPAD_ADD_STATIC_EFFECT 0 0 256 0",
         "MOUSEPAD_DISPLAY_EFFECT"],
        [f"MOUSEPAD_ADD_STATIC_EFFECT(0, 0, 256, 0) on the mousepad: blue is 256, {CHANNEL} 0); pass 0 to 255",
         UNLOADING,
         "when kelvix.dll unloaded: a colour channel outside 0 to 255 on the mousepad happened 1 more time "
         "after its line"], guide=1),
    # A list that grows at three displays running, however short, is never ended.
    "missing_end": case(
        ["RAZER_INIT", "repeat i 1 70", f"{KB}_ADD_STATIC_EFFECT i 0 0 0", f"{KB}_DISPLAY_EFFECT", "end", "RAZER_FREE"],
        ["KEYBOARD_DISPLAY_EFFECT() on the keyboard with 4 effects listed, grown at each of its last 3 displays with no "
         "KEYBOARD_EFFECT_END or KEYBOARD_CLEAR_ALL between: " + END_ADVICE,
         "at RAZER_FREE: a list grown over three displays with no end on the keyboard happened 66 more times after its "
         "line"]),
    "not_finite": case(
        ["RAZER_INIT", f"{KB}_ADD_HEALTHBAR_EFFECT nan 100 1", "MOUSE_ADD_STATIC_EFFECT 0 -inf 0 0",
         f"{KB}_ADD_ARROW_UP_EFFECT 10 inf 0", "MOUSE_ADD_HEALTHBAR_EFFECT 1 1 nan", "RAZER_FREE"],
        ["KEYBOARD_ADD_HEALTHBAR_EFFECT(nan, 100, 1) on the keyboard: value is nan, " + FINITE_ADVICE,
         "MOUSE_ADD_STATIC_EFFECT(0, -inf, 0, 0) on the mouse: green is -inf, " + FINITE_ADVICE,
         "at RAZER_FREE: NaN or an infinity as an argument on the keyboard happened 1 more time after its line",
         "at RAZER_FREE: NaN or an infinity as an argument on the mouse happened 1 more time after its line"]),
    "maximum_not_positive": case(
        ["RAZER_INIT", f"{KB}_ADD_HEALTHBAR_EFFECT 50 0 1", "MOUSEPAD_ADD_HEALTHBAR_EFFECT 1 -5 0", "RAZER_FREE"],
        ["KEYBOARD_ADD_HEALTHBAR_EFFECT(50, 0, 1) on the keyboard: maximum is 0, " + MAXIMUM_ADVICE,
         "MOUSEPAD_ADD_HEALTHBAR_EFFECT(1, -5, 0) on the mousepad: maximum is -5, " + MAXIMUM_ADVICE]),
    "bar_value_outside": case(
        ["RAZER_INIT", f"{KB}_ADD_HEALTHBAR_EFFECT 150 100 1", "MOUSE_ADD_HEALTHBAR_EFFECT -5 100 1",
         f"{KB}_ADD_COOLDOWN_EFFECT 12 10 0 1", f"{KB}_DISPLAY_EFFECT", "RAZER_FREE"],
        ["KEYBOARD_ADD_HEALTHBAR_EFFECT(150, 100, 1) on the keyboard: value is 150, above its maximum 100 (past full the "
         "health colour goes on from green toward cyan and blue); pass a value from 0 to the maximum, min(value, maximum) "
         "for a value beyond it",
         "MOUSE_ADD_HEALTHBAR_EFFECT(-5, 100, 1) on the mouse: value is -5, below 0; pass a value from 0 to the maximum, "
         "max(value, 0)",
         "at RAZER_FREE: a bar's value below 0 or above its maximum on the keyboard happened 1 more time after its line"]),
    "colour_channels": case(
        ["RAZER_INIT", f"{KB}_ADD_STATIC_EFFECT 300 0 0 0", "HEADSET_ADD_STATIC_EFFECT 0 127.5 -1 0",
         f"{KB}_ADD_ARROW_UP_EFFECT -1 0 1", f"{KB}_DISPLAY_EFFECT", "HEADSET_DISPLAY_EFFECT", "RAZER_FREE"],
        [f"KEYBOARD_ADD_STATIC_EFFECT(300, 0, 0, 0) on the keyboard: red is 300, {CHANNEL} 44); pass 0 to 255",
         f"HEADSET_ADD_STATIC_EFFECT(0, 127.5, -1, 0) on the headset: blue is -1, {CHANNEL} 255); pass 0 to 255",
         "at RAZER_FREE: a colour channel outside 0 to 255 on the keyboard happened 1 more time after its line"]),
    "priorities": case(
        ["RAZER_INIT", "MOUSEPAD_ADD_STATIC_EFFECT 1 2 3 1.5", f"{KB}_ADD_STATIC_EFFECT 0 0 0 3e9",
         "MOUSEPAD_DISPLAY_EFFECT", "RAZER_FREE"],
        [f"MOUSEPAD_ADD_STATIC_EFFECT(1, 2, 3, 1.5) on the mousepad: priority is 1.5, {PRIORITY} 1); pass a whole number "
         "in that range",
         f"KEYBOARD_ADD_STATIC_EFFECT(0, 0, 0, 3e+09) on the keyboard: priority is 3e+09, {PRIORITY} "
         "-2147483648); pass a whole number in that range"]),
    "death_steps": case(
        ["RAZER_INIT", f"{KB}_ADD_DEATH_ANIMATION_EFFECT 34 0", f"{KB}_ADD_DEATH_ANIMATION_EFFECT 35 0",
         f"{KB}_ADD_DEATH_ANIMATION_EFFECT -1 0",
         f"{KB}_DISPLAY_EFFECT", "RAZER_FREE"],
        ["KEYBOARD_ADD_DEATH_ANIMATION_EFFECT(35, 0) on the keyboard: step is 35, " + STEP_ADVICE,
         "at RAZER_FREE: a death-animation step outside 0 to 34 on the keyboard happened 1 more time after its line"]),
    "key_without_key": case(
        ["RAZER_INIT", f"{KB}_ADD_KEY_EFFECT 0x5C 0 0 255 1", f"{KB}_ADD_KEY_EFFECT 87 0 0 255 1",
         f"{KB}_ADD_KEY_EFFECT 65536 0 0 255 1", f"{KB}_ADD_KEY_EFFECT 255 0 0 255 1", f"{KB}_DISPLAY_EFFECT",
         "RAZER_FREE"],
        ["KEYBOARD_ADD_KEY_EFFECT(0x5C, 0, 0, 255, 1) on the keyboard: key 0x5C, " + KEY_ADVICE,
         "at RAZER_FREE: a key code with no key on the keyboard happened 2 more times after its line"]),
    # A scan code in a line is in hexadecimal too, with the name of its key; one with no key is named once.
    "scan_code_without_key": case(
        ["RAZER_INIT", f"{KB}_ADD_SCANCODE_EFFECT 0xE05C 0 0 255 1", f"{KB}_ADD_SCANCODE_EFFECT 0xE048 300 0 0 1",
         f"{KB}_ADD_SCANCODE_EFFECT 0x10011 0 0 255 1", f"{KB}_ADD_SCANCODE_EFFECT 0x2B 0 0 255 1", f"{KB}_DISPLAY_EFFECT",
         "RAZER_FREE"],
        ["KEYBOARD_ADD_SCANCODE_EFFECT(0xE05C, 0, 0, 255, 1) on the keyboard: scanCode 0xE05C, " + SCAN_CODE_ADVICE,
         f"KEYBOARD_ADD_SCANCODE_EFFECT(0xE048 (UP), 300, 0, 0, 1) on the keyboard: red is 300, {CHANNEL} 44); pass 0 to 255",
         "at RAZER_FREE: a scan code with no key on the keyboard happened 1 more time after its line"]),
    # A key in a line is its code in hexadecimal and the name of the key it lights.
    "key_names": case(
        ["RAZER_INIT", f"{KB}_ADD_KEY_EFFECT W 300 0 0 1", f"{KB}_ADD_KEY_EFFECT 8 0 0 0 2.5",
         f"{KB}_ADD_KEY_EFFECT 300.5 0 0 0 nan", f"{KB}_DISPLAY_EFFECT", f"{KB}_EFFECT_END", "RAZER_FREE"],
        [f"KEYBOARD_ADD_KEY_EFFECT(0x57 (W), 300, 0, 0, 1) on the keyboard: red is 300, {CHANNEL} 44); pass 0 to 255",
         f"KEYBOARD_ADD_KEY_EFFECT(0x08 (BACKSPACE), 0, 0, 0, 2.5) on the keyboard: priority is 2.5, {PRIORITY} 2); pass "
         "a whole number in that range",
         "KEYBOARD_ADD_KEY_EFFECT(300.5, 0, 0, 0, nan) on the keyboard: key 300.5, " + KEY_ADVICE,
         "KEYBOARD_ADD_KEY_EFFECT(300.5, 0, 0, 0, nan) on the keyboard: priority is nan, " + FINITE_ADVICE], guide=None),
    "cells_outside": case(
        ["RAZER_INIT", f"{KB}_ADD_CELL_EFFECT 6 3 255 0 0 1", "MOUSE_ADD_CELL_EFFECT 0 7 255 0 0 1",
         "MOUSEPAD_ADD_CELL_EFFECT 15 0 255 0 1", "HEADSET_ADD_CELL_EFFECT -1 0 0 255 1", f"{KB}_DISPLAY_EFFECT",
         "MOUSE_DISPLAY_EFFECT", "MOUSEPAD_DISPLAY_EFFECT", "HEADSET_DISPLAY_EFFECT", "RAZER_FREE"],
        ["KEYBOARD_ADD_CELL_EFFECT(6, 3, 255, 0, 0, 1) on the keyboard: row 6, column 3 is not a cell of the keyboard's "
         "6 x 22 grid (nothing was painted); pass a row from 0 to 5 and a column from 0 to 21",
         "MOUSE_ADD_CELL_EFFECT(0, 7, 255, 0, 0, 1) on the mouse: row 0, column 7 is not a cell of the mouse's 9 x 7 "
         "grid (nothing was painted); pass a row from 0 to 8 and a column from 0 to 6",
         "MOUSEPAD_ADD_CELL_EFFECT(15, 0, 255, 0, 1) on the mousepad: cell 15 is not one of the mousepad's 15 lights "
         "(nothing was painted); pass a cell from 0 to 14",
         "HEADSET_ADD_CELL_EFFECT(-1, 0, 0, 255, 1) on the headset: cell -1 is not one of the headset's 5 lights "
         "(nothing was painted); pass a cell from 0 to 4"]),
    "pace": case(["RAZER_INIT", "repeat i 1 150", "MOUSE_DISPLAY_EFFECT", "end", "RAZER_FREE"],
                 ["MOUSE_DISPLAY_EFFECT() on the mouse: more than 100 displays of the mouse within one second; the "
                  "vendor's service takes about one frame every 10 ms and drops the rest, so display each device about "
                  "30 times a second",
                  "at RAZER_FREE: more than 100 displays in one second on the mouse happened 49 more times after its line"]),
    "waited_for_sdk": case(["RAZER_INIT", "MOUSE_DISPLAY_EFFECT", "RAZER_FREE"],
                           ["MOUSE_DISPLAY_EFFECT() on the mouse: the display waited more than 4 ms for the SDK, and the "
                            "game's frame waited with it: KELVIX_SET_DELIVERY(1) sends in the background"],
                           env={"KELVIX_STANDIN_CALL_MS": "6"}),
    # Without a debugger attached the break variable changes nothing.
    "break_without_debugger": case(["RAZER_FREE"], [
        "RAZER_FREE(): no successful RAZER_INIT came before it; call RAZER_FREE once, when the game ends, after a RAZER_INIT "
        "that returned 0"], env={"KELVIX_CHECKED_BREAK": "1"}, guide=None),
    # Kept off standard output from the load on, the checks' lines go to a debugger alone.
    "quiet": case(["RAZER_FREE", f"{KB}_DISPLAY_EFFECT"], [], env={"KELVIX_CONSOLE": "0"}, guide=None),
    "sdk_absent": case(["RAZER_INIT", f"{KB}_DISPLAY_EFFECT"], [
        "RAZER_INIT(): {sdk} could not be loaded when kelvix.dll loaded, so nothing is lit: none was found, Windows error "
        "126 (ERROR_MOD_NOT_FOUND: the file, or a DLL it needs, is not there), \"Module not found.\"; searched {searched}; "
        + SDK_ADVICE,
        "KEYBOARD_DISPLAY_EFFECT() on the keyboard before a successful RAZER_INIT: nothing was sent to the keyboard; "
        + INIT_ADVICE], sdk="none", guide=None),
    "sdk_other_bitness": case(["RAZER_INIT"], [
        "RAZER_INIT(): {sdk} could not be loaded when kelvix.dll loaded, so nothing is lit: {game}\\{sdk}, Windows error "
        "193 (ERROR_BAD_EXE_FORMAT: not a {bits} DLL, as a {bits} game needs), \"Bad EXE format for {game}\\{sdk}.\"; searched "
        "{searched}; " + SDK_ADVICE], sdk="other-bitness", guide=None),
    "sdk_incomplete": case(["RAZER_INIT"], [
        "RAZER_INIT(): {game}\\{sdk} has no procedure SetEffect, so Kelvix cannot use it and nothing is lit; it is not "
        "the vendor's Chroma SDK, or a version Kelvix does not know: install the vendor's current SDK, or remove that "
        "file so that the vendor's is found"], sdk="incomplete", guide=None),
}


def check_lines(lines):
    return [line for line in lines if line.startswith(CHECK)]


def other_lines(lines):
    return [line for line in lines if not line.startswith(CHECK)]


# A display's wait for the SDK is the machine's doing as much as the game's: a loaded machine may
# stretch any display past 4 ms, so only a case that asks for that line counts it.
WAITED = ("the display waited more than 4 ms for the SDK", "a display that waited more than 4 ms for the SDK")


def without_waits(lines, wanted):
    if any(waited in line for line in wanted for waited in WAITED):
        return lines
    return [line for line in lines if not any(waited in line for waited in WAITED)]


def run_case(name, shipped, checked, other_sdk, workdir):
    """Plays case NAME through both DLLs; True when the checked DLL said exactly what it should."""
    misuse = CASES[name]
    setup = {"sdk": misuse["sdk"], "env": misuse["env"], "exit": 0}
    if misuse["sdk"] == "other-bitness":
        # The other processor's stand-in under this build's SDK name, beside the game.
        renamed = os.path.join(workdir, name, "other", checked.sdk_library)
        os.makedirs(os.path.dirname(renamed))
        shutil.copy(other_sdk, renamed)
        setup["sdk"] = "beside"
        shipped, checked = copy.copy(shipped), copy.copy(checked)
        shipped.standin = checked.standin = renamed
    a = play(shipped, setup, misuse["scene"], os.path.join(workdir, name, "shipped"))
    b = play(checked, setup, misuse["scene"], os.path.join(workdir, name, "checked"))
    game = checked.host_path(os.path.join(workdir, name, "checked", "game"))
    fill = {"sdk": checked.sdk_library, "bits": "64-bit" if checked.sdk_library.endswith("64.dll") else "32-bit",
            "game": game, "searched": ", ".join([game] + WINDOWS_FOLDERS)}
    wanted = [CHECK + line.format(**fill) for line in misuse["checks"]]
    ok = a.code == b.code
    if not ok:
        print(f"{name}: exit codes {a.code} shipped, {b.code} checked")
    ok = compare(f"{name}: the shipped DLL's check lines", [], check_lines(a.stdout)) and ok
    ok = compare(f"{name}: the checked DLL's check lines", wanted, without_waits(check_lines(b.stdout), wanted)) and ok
    ok = compare(f"{name}: the other lines", a.stdout, other_lines(b.stdout)) and ok
    ok = compare(f"{name}: standard error", a.stderr, b.stderr) and ok
    ok = compare(f"{name}: SDK calls", a.sdk, b.sdk) and ok
    ok = compare(f"{name}: frames", frames_without_times(a.frames), frames_without_times(b.frames)) and ok
    return ok


def guide_problems(guide_path):
    """The guide's "Catching mistakes" gives the lines of this table word for word: one of each case."""
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read().splitlines()
    missing = []
    for misuse in CASES.values():
        if misuse["guide"] is None or not misuse["checks"]:
            continue
        wanted = CHECK + misuse["checks"][misuse["guide"]]
        if wanted not in guide:
            missing.append(wanted)
    for line in missing:
        print(f"the guide does not give: {line}")
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="the Windows build folder: kelvix.dll and checked/kelvix.dll")
    parser.add_argument("--wine", required=True, help="the command that runs Windows programs")
    parser.add_argument("--other-sdk", required=True, help="the other processor's stand-in SDK library")
    parser.add_argument("cases", nargs="*", help="the cases to play (all of them when none is named)")
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES), end="")
        return 0
    if sys.argv[1:2] == ["--guide"]:
        return guide_problems(sys.argv[2])
    arguments = parser.parse_args()
    shipped = Build(arguments.build, arguments.wine)
    checked = Build(arguments.build, arguments.wine)
    checked.library = os.path.join(arguments.build, "checked", "kelvix.dll")
    names = arguments.cases or list(CASES)
    failed = []
    with tempfile.TemporaryDirectory(prefix="kelvix-checked-") as workdir:
        for name in names:
            if not run_case(name, shipped, checked, arguments.other_sdk, workdir):
                failed.append(name)
    print(f"{len(names) - len(failed)} of {len(names)} cases as expected" + (f"; failed: {', '.join(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

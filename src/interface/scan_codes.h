// The keys by their scan codes (set 1 make codes), in the form a game's window messages give them:
// (lParam >> 16) & 0xFF, plus 0xE000 when the extended bit (24) is set. A scan code is a place on
// the board, the same on every layout: the one table of where each sits on the keyboard's grid,
// read by KEYBOARD_ADD_SCANCODE_EFFECT, and through the player's layout by KEYBOARD_ADD_KEY_EFFECT
// for the typing keys (virtual_keys.h), and by the scene player, which names each key as a US
// board prints it. A scan code that is not listed has no key on the grid (Right Windows, 0xE05C,
// the keys of Japanese and Korean boards).
// Data only, usable at compile time: no code, no allocation, nothing else of the library.
#pragma once

#include <cstdint>

#include "virtual_keys.h"

namespace kelvix {

struct ScanCode {
    std::uint16_t code;
    // How a scene names it, the name of the same key among the virtual keys where it has one.
    const char* name;
    GridCell cell;
    // 0x2B alone: the key beside Enter of an ISO board; an ANSI board has the backslash above
    // Enter at the first cell instead, and a keyboard one of the two.
    GridCell otherCell = {};
};

// In order of code.
inline constexpr ScanCode scanCodes[] = {
    {0x01, "ESC", {0, 1}},
    {0x02, "DIGIT1", {1, 2}},
    {0x03, "DIGIT2", {1, 3}},
    {0x04, "DIGIT3", {1, 4}},
    {0x05, "DIGIT4", {1, 5}},
    {0x06, "DIGIT5", {1, 6}},
    {0x07, "DIGIT6", {1, 7}},
    {0x08, "DIGIT7", {1, 8}},
    {0x09, "DIGIT8", {1, 9}},
    {0x0A, "DIGIT9", {1, 10}},
    {0x0B, "DIGIT0", {1, 11}},
    {0x0C, "-", {1, 12}},
    {0x0D, "=", {1, 13}},
    {0x0E, "BACKSPACE", {1, 14}},
    {0x0F, "TAB", {2, 1}},
    {0x10, "Q", {2, 2}},
    {0x11, "W", {2, 3}},
    {0x12, "E", {2, 4}},
    {0x13, "R", {2, 5}},
    {0x14, "T", {2, 6}},
    {0x15, "Y", {2, 7}},
    {0x16, "U", {2, 8}},
    {0x17, "I", {2, 9}},
    {0x18, "O", {2, 10}},
    {0x19, "P", {2, 11}},
    {0x1A, "[", {2, 12}},
    {0x1B, "]", {2, 13}},
    {0x1C, "ENTER", {3, 14}},
    {0x1D, "LCTRL", {5, 1}},
    {0x1E, "A", {3, 2}},
    {0x1F, "S", {3, 3}},
    {0x20, "D", {3, 4}},
    {0x21, "F", {3, 5}},
    {0x22, "G", {3, 6}},
    {0x23, "H", {3, 7}},
    {0x24, "J", {3, 8}},
    {0x25, "K", {3, 9}},
    {0x26, "L", {3, 10}},
    {0x27, ";", {3, 11}},
    {0x28, "'", {3, 12}},
    {0x29, "`", {1, 1}},
    {0x2A, "LSHIFT", {4, 1}},
    {0x2B, "\\", {2, 14}, {3, 13}},
    {0x2C, "Z", {4, 3}},
    {0x2D, "X", {4, 4}},
    {0x2E, "C", {4, 5}},
    {0x2F, "V", {4, 6}},
    {0x30, "B", {4, 7}},
    {0x31, "N", {4, 8}},
    {0x32, "M", {4, 9}},
    {0x33, ",", {4, 10}},
    {0x34, ".", {4, 11}},
    {0x35, "/", {4, 12}},
    {0x36, "RSHIFT", {4, 14}},
    {0x37, "NUMPAD*", {1, 20}},
    {0x38, "LALT", {5, 3}},
    {0x39, "SPACE", {5, 7}},
    {0x3A, "CAPSLOCK", {3, 1}},
    {0x3B, "F1", {0, 3}},
    {0x3C, "F2", {0, 4}},
    {0x3D, "F3", {0, 5}},
    {0x3E, "F4", {0, 6}},
    {0x3F, "F5", {0, 7}},
    {0x40, "F6", {0, 8}},
    {0x41, "F7", {0, 9}},
    {0x42, "F8", {0, 10}},
    {0x43, "F9", {0, 11}},
    {0x44, "F10", {0, 12}},
    {0x45, "PAUSE", {0, 17}},  // Num Lock's code in raw input and DirectInput: see 0xE045
    {0x46, "SCROLLLOCK", {0, 16}},
    {0x47, "NUMPAD7", {2, 18}},
    {0x48, "NUMPAD8", {2, 19}},
    {0x49, "NUMPAD9", {2, 20}},
    {0x4A, "NUMPAD-", {1, 21}},
    {0x4B, "NUMPAD4", {3, 18}},
    {0x4C, "NUMPAD5", {3, 19}},
    {0x4D, "NUMPAD6", {3, 20}},
    {0x4E, "NUMPAD+", {2, 21}},
    {0x4F, "NUMPAD1", {4, 18}},
    {0x50, "NUMPAD2", {4, 19}},
    {0x51, "NUMPAD3", {4, 20}},
    {0x52, "NUMPAD0", {5, 19}},
    {0x53, "NUMPAD.", {5, 20}},
    {0x56, "ISO\\", {4, 2}},
    {0x57, "F11", {0, 13}},
    {0x58, "F12", {0, 14}},
    {0xE01C, "NUMPADENTER", {4, 21}},
    {0xE01D, "RCTRL", {5, 14}},
    {0xE035, "NUMPAD/", {1, 19}},
    {0xE037, "PRINTSCREEN", {0, 15}},
    {0xE038, "RALT", {5, 11}},
    {0xE045, "NUMLOCK", {1, 18}},
    {0xE047, "HOME", {1, 16}},
    {0xE048, "UP", {4, 16}},
    {0xE049, "PAGEUP", {1, 17}},
    {0xE04B, "LEFT", {5, 15}},
    {0xE04D, "RIGHT", {5, 17}},
    {0xE04F, "END", {2, 16}},
    {0xE050, "DOWN", {5, 16}},
    {0xE051, "PAGEDOWN", {2, 17}},
    {0xE052, "INSERT", {1, 15}},
    {0xE053, "DELETE", {2, 15}},
    {0xE05B, "LWIN", {5, 2}},  // Right Windows (0xE05C) has no cell on the grid
    {0xE05D, "MENU", {5, 13}},
};

// The extended prefix of the window-message form; a scan code lies below 0x100 or from it to
// prefix + 0xFF, and every other value lights nothing.
inline constexpr std::int32_t extendedScanCodePrefix = 0xE000;

}  // namespace kelvix

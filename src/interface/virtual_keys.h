// The keys a game knows by their Windows virtual-key codes (the VK_ constants its input bindings
// use): the one table of them, read by KEYBOARD_ADD_KEY_EFFECT and by the scene player, which names
// each key as a scene may spell it. Two kinds of key: those whose place no layout changes (function
// keys, navigation, arrows, the numpad, modifiers, Space, Enter, Backspace, Tab, Esc), at their
// cells here, and the typing keys (letters, digits, the OEM punctuation keys, the ISO key), whose
// codes a layout moves: the key that gives one is the scan code the player's layout gives it, at
// that scan code's cell (scan_codes.h). A code that is not listed has no key on the grid. Keys with
// no code of their own (numpad Enter, Fn, the macro keys M1 to M5, the logo, the ISO key beside
// Enter) are reached by their cells, or by scan code.
// Data only, usable at compile time: no code, no allocation, nothing else of the library.
#pragma once

#include <cstdint>

namespace kelvix {

// A keyboard cell by (row, column), as the layout of the devices names it; left out, no cell.
struct GridCell {
    std::uint8_t row = 0xFF;
    std::uint8_t column = 0xFF;
};

struct VirtualKey {
    // A key whose place no layout changes, at CELL (and OTHER_CELL).
    constexpr VirtualKey(std::uint16_t code, const char* name, GridCell cell, GridCell otherCell = {}) noexcept
        : code(code), name(name), cell(cell), otherCell(otherCell) {}
    // A typing key: where the player's layout puts it.
    constexpr VirtualKey(std::uint16_t code, const char* name) noexcept : code(code), name(name), typing(true) {}

    std::uint16_t code;
    // How a scene names it, as a US layout has it: "W", "SPACE", "LSHIFT", "NUMPAD7", ";"; "DIGIT7"
    // for the 7 above the letters, since a scene's 7 is the number 7.
    const char* name;
    GridCell cell = {};
    GridCell otherCell = {};  // VK_SHIFT, VK_CONTROL and VK_MENU light the keys on both sides
    bool typing = false;
};

// In order of code.
inline constexpr VirtualKey virtualKeys[] = {
    {0x08, "BACKSPACE", {1, 14}},
    {0x09, "TAB", {2, 1}},
    {0x0D, "ENTER", {3, 14}},  // the main Enter; numpad Enter sends the same code
    {0x10, "SHIFT", {4, 1}, {4, 14}},
    {0x11, "CTRL", {5, 1}, {5, 14}},
    {0x12, "ALT", {5, 3}, {5, 11}},
    {0x13, "PAUSE", {0, 17}},
    {0x14, "CAPSLOCK", {3, 1}},
    {0x1B, "ESC", {0, 1}},
    {0x20, "SPACE", {5, 7}},
    {0x21, "PAGEUP", {1, 17}},
    {0x22, "PAGEDOWN", {2, 17}},
    {0x23, "END", {2, 16}},
    {0x24, "HOME", {1, 16}},
    {0x25, "LEFT", {5, 15}},
    {0x26, "UP", {4, 16}},
    {0x27, "RIGHT", {5, 17}},
    {0x28, "DOWN", {5, 16}},
    {0x2C, "PRINTSCREEN", {0, 15}},
    {0x2D, "INSERT", {1, 15}},
    {0x2E, "DELETE", {2, 15}},
    {0x30, "DIGIT0"},
    {0x31, "DIGIT1"},
    {0x32, "DIGIT2"},
    {0x33, "DIGIT3"},
    {0x34, "DIGIT4"},
    {0x35, "DIGIT5"},
    {0x36, "DIGIT6"},
    {0x37, "DIGIT7"},
    {0x38, "DIGIT8"},
    {0x39, "DIGIT9"},
    {0x41, "A"},
    {0x42, "B"},
    {0x43, "C"},
    {0x44, "D"},
    {0x45, "E"},
    {0x46, "F"},
    {0x47, "G"},
    {0x48, "H"},
    {0x49, "I"},
    {0x4A, "J"},
    {0x4B, "K"},
    {0x4C, "L"},
    {0x4D, "M"},
    {0x4E, "N"},
    {0x4F, "O"},
    {0x50, "P"},
    {0x51, "Q"},
    {0x52, "R"},
    {0x53, "S"},
    {0x54, "T"},
    {0x55, "U"},
    {0x56, "V"},
    {0x57, "W"},
    {0x58, "X"},
    {0x59, "Y"},
    {0x5A, "Z"},
    {0x5B, "LWIN", {5, 2}},   // VK_RWIN (0x5C) has no cell on the grid
    {0x5D, "MENU", {5, 13}},  // the Menu key, VK_APPS
    {0x60, "NUMPAD0", {5, 19}},
    {0x61, "NUMPAD1", {4, 18}},
    {0x62, "NUMPAD2", {4, 19}},
    {0x63, "NUMPAD3", {4, 20}},
    {0x64, "NUMPAD4", {3, 18}},
    {0x65, "NUMPAD5", {3, 19}},
    {0x66, "NUMPAD6", {3, 20}},
    {0x67, "NUMPAD7", {2, 18}},
    {0x68, "NUMPAD8", {2, 19}},
    {0x69, "NUMPAD9", {2, 20}},
    {0x6A, "NUMPAD*", {1, 20}},
    {0x6B, "NUMPAD+", {2, 21}},
    {0x6D, "NUMPAD-", {1, 21}},
    {0x6E, "NUMPAD.", {5, 20}},
    {0x6F, "NUMPAD/", {1, 19}},
    {0x70, "F1", {0, 3}},
    {0x71, "F2", {0, 4}},
    {0x72, "F3", {0, 5}},
    {0x73, "F4", {0, 6}},
    {0x74, "F5", {0, 7}},
    {0x75, "F6", {0, 8}},
    {0x76, "F7", {0, 9}},
    {0x77, "F8", {0, 10}},
    {0x78, "F9", {0, 11}},
    {0x79, "F10", {0, 12}},
    {0x7A, "F11", {0, 13}},
    {0x7B, "F12", {0, 14}},
    {0x90, "NUMLOCK", {1, 18}},
    {0x91, "SCROLLLOCK", {0, 16}},
    {0xA0, "LSHIFT", {4, 1}},
    {0xA1, "RSHIFT", {4, 14}},
    {0xA2, "LCTRL", {5, 1}},
    {0xA3, "RCTRL", {5, 14}},
    {0xA4, "LALT", {5, 3}},
    {0xA5, "RALT", {5, 11}},
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "`"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
    {0xDF, "OEM8"},  // VK_OEM_8: no key on a US layout; ! on a French one
    {0xE2, "ISO\\"},  // VK_OEM_102, beside Left Shift on ISO boards
};

// Every code the table can name lies below this; the codes from it up light nothing.
inline constexpr std::int32_t virtualKeyCodes = 256;

}  // namespace kelvix

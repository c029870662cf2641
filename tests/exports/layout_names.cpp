/*
 * Turns a key code into the name or names the layout gives that key, and names into cells of the
 * keyboard frame. Virtual-key and scan codes have separate lookups, each trying runs of
 * consecutive codes by arithmetic before a table of the rest, and giving an empty result when
 * neither matches. The names are the link between the steps: a cell is found only if its layout
 * name is spelled exactly as here. The resulting cell set can then be printed as row and column
 * pairs.
 */
#include "layout_names.h"

#include "standin_sdk.h"
#include "virtual_devices.h"

namespace kelvix::testing {

std::vector<std::string> layoutNamesOf(std::int32_t code) {
    // Letter and digit codes equal their upper-case ASCII characters, so 0x41 gives "A".
    // Lower-case characters are not accepted as letters: 'a' is 0x61 and falls in the numpad run
    // below, giving "numpad 1".
    if (code >= 'A' && code <= 'Z') return {std::string(1, static_cast<char>(code))};
    if (code >= '0' && code <= '9') return {std::string(1, static_cast<char>(code))};
    if (code >= 0x60 && code <= 0x69) return {"numpad " + std::to_string(code - 0x60)};
    // 0x70 is F1, hence the added 1: 0x7B - 0x70 + 1 gives "F12".
    if (code >= 0x70 && code <= 0x7B) return {"F" + std::to_string(code - 0x70 + 1)};
    struct Named {
        std::int32_t code;
        std::vector<std::string> names;
    };
    // The side-neutral codes 0x10 to 0x12 name both keys of a pair, while 0xA0 to 0xA5 name one
    // side each.
    static const std::vector<Named> named = {
        {0x08, {"Backspace"}},
        {0x09, {"Tab"}},
        {0x0D, {"Enter"}},
        {0x10, {"Left Shift", "Right Shift"}},
        {0x11, {"Left Ctrl", "Right Ctrl"}},
        {0x12, {"Left Alt", "Right Alt"}},
        {0x13, {"Pause"}},
        {0x14, {"Caps Lock"}},
        {0x1B, {"Esc"}},
        {0x20, {"Space"}},
        {0x21, {"Page Up"}},
        {0x22, {"Page Down"}},
        {0x23, {"End"}},
        {0x24, {"Home"}},
        {0x25, {"Left"}},
        {0x26, {"Up"}},
        {0x27, {"Right"}},
        {0x28, {"Down"}},
        {0x2C, {"Print Screen"}},
        {0x2D, {"Insert"}},
        {0x2E, {"Delete"}},
        {0x5B, {"Left Windows"}},
        {0x5D, {"Menu"}},
        {0x6A, {"numpad *"}},
        {0x6B, {"numpad +"}},
        {0x6D, {"numpad -"}},
        {0x6E, {"numpad ."}},
        {0x6F, {"numpad /"}},
        {0x90, {"Num Lock"}},
        {0x91, {"Scroll Lock"}},
        {0xA0, {"Left Shift"}},
        {0xA1, {"Right Shift"}},
        {0xA2, {"Left Ctrl"}},
        {0xA3, {"Right Ctrl"}},
        {0xA4, {"Left Alt"}},
        {0xA5, {"Right Alt"}},
        {0xBA, {";"}},
        {0xBB, {"="}},
        {0xBC, {","}},
        {0xBD, {"-"}},
        {0xBE, {"."}},
        {0xBF, {"/"}},
        {0xC0, {"`~"}},
        {0xDB, {"["}},
        {0xDC, {"\\"}},
        {0xDD, {"]"}},
        {0xDE, {"'"}},
    };
    for (const Named& n : named)
        if (n.code == code) return n.names;
    return {};
}

// Row-major index; the column must be below the device's column count, or the index runs into the
// next row.
std::size_t frameIndexOf(const layout::CellPlace& place) { return place.row * keyboardDevice.columns + place.column; }

// The keyboard cells of the layout's keys named NAMES.
CellSet layoutCellsNamed(const std::vector<std::string>& names) {
    // A name the layout lacks adds no cell and raises no error, so a misspelling shows only as a
    // missing cell.
    CellSet cells;
    for (const layout::CellPlace& place : layout::deviceLayout(standin::keyboardDevice).cells)
        for (const std::string& name : names)
            if (place.kind == layout::CellKind::key && name == place.name) cells.set(frameIndexOf(place));
    return cells;
}

// Where the codes light, for a failure message: "(2, 3) (4, 1)".
std::string cellsText(const CellSet& cells) {
    std::string text;
    // Undoes the row-major index: cell 47 is 47 / 22 = 2 and 47 % 22 = 3, printed as "(2, 3)".
    for (std::size_t i = 0; i < keyboardDevice.cells(); ++i)
        if (cells.test(i)) text += "(" + std::to_string(i / 22) + ", " + std::to_string(i % 22) + ") ";
    return text.empty() ? "nothing" : text;
}

std::string scanCodeNameOf(std::int32_t code) {
    const char* const letters[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // The code of each row's first letter, in step with the strings above: 0x20 - 0x1E = 2 picks
    // "D" from the second row.
    const std::int32_t letterRows[] = {0x10, 0x1E, 0x2C};
    for (std::size_t row = 0; row < 3; ++row) {
        const std::string line = letters[row];
        if (code >= letterRows[row] && code < letterRows[row] + static_cast<std::int32_t>(line.size()))
            return std::string(1, line[static_cast<std::size_t>(code - letterRows[row])]);
    }
    // Stops at 9 because 0x0B would give 10; the table names that key "0".
    if (code >= 0x02 && code <= 0x0A) return std::to_string(code - 1);
    if (code >= 0x3B && code <= 0x44) return "F" + std::to_string(code - 0x3B + 1);
    struct Named {
        std::int32_t code;
        const char* name;
    };
    // Keys with the extended prefix carry 0xE0 in the high byte, which tells 0xE01C, "numpad
    // Enter", from 0x1C, "Enter".
    static const Named named[] = {
        {0x01, "Esc"}, {0x0B, "0"}, {0x0C, "-"}, {0x0D, "="}, {0x0E, "Backspace"}, {0x0F, "Tab"},
        {0x1A, "["}, {0x1B, "]"}, {0x1C, "Enter"}, {0x1D, "Left Ctrl"}, {0x27, ";"}, {0x28, "'"},
        {0x29, "`~"}, {0x2A, "Left Shift"}, {0x2B, "\\"}, {0x33, ","}, {0x34, "."}, {0x35, "/"},
        {0x36, "Right Shift"}, {0x37, "numpad *"}, {0x38, "Left Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"},
        {0x45, "Pause"}, {0x46, "Scroll Lock"}, {0x47, "numpad 7"}, {0x48, "numpad 8"}, {0x49, "numpad 9"},
        {0x4A, "numpad -"}, {0x4B, "numpad 4"}, {0x4C, "numpad 5"}, {0x4D, "numpad 6"}, {0x4E, "numpad +"},
        {0x4F, "numpad 1"}, {0x50, "numpad 2"}, {0x51, "numpad 3"}, {0x52, "numpad 0"}, {0x53, "numpad ."},
        {0x57, "F11"}, {0x58, "F12"},
        {0xE01C, "numpad Enter"}, {0xE01D, "Right Ctrl"}, {0xE035, "numpad /"}, {0xE037, "Print Screen"},
        {0xE038, "Right Alt"}, {0xE045, "Num Lock"}, {0xE047, "Home"}, {0xE048, "Up"}, {0xE049, "Page Up"},
        {0xE04B, "Left"}, {0xE04D, "Right"}, {0xE04F, "End"}, {0xE050, "Down"}, {0xE051, "Page Down"},
        {0xE052, "Insert"}, {0xE053, "Delete"}, {0xE05B, "Left Windows"}, {0xE05D, "Menu"},
    };
    for (const Named& n : named)
        if (n.code == code) return n.name;
    return {};
}

}  // namespace kelvix::testing

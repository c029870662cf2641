/*
 * Works out at compile time where each cell of the four devices sits on one shared drawing, then
 * answers lookups from those tables. A builder for each device is given cells relative to an
 * origin near its body, turns them into drawing coordinates and hands back a finished array, row
 * after row. The arrays and bodies are gathered in one table in device index order, which the
 * lookups by device, by row and column and by point all read. Nothing is written at run time.
 */
#include "device_layout.h"

#include <algorithm>
#include <array>

namespace layout {
namespace {

using standin::VirtualDevice;

// Fills a device's table one cell at a time, in any order; a cell placed twice or left out
// stops the compilation, so every table below lists each cell exactly once.
template <std::size_t Rows, std::size_t Columns>
struct TableBuilder {
    // The drawing position of the device's own point (0, 0); put adds it to each rectangle, so the
    // calls below use the device's coordinates.
    int originX;
    int originY;
    std::array<CellPlace, Rows * Columns> cells{};
    std::array<bool, Rows * Columns> placed{};

    constexpr void put(std::size_t row, std::size_t column, CellKind kind, const char* label, const char* name,
                       Rect rect) {
        // The tables are constexpr variables, so reaching a throw while one is built is a compile
        // error; nothing is thrown at run time.
        if (row >= Rows || column >= Columns) throw "cell outside the grid";
        // The order findCell counts in: Space at (5, 7) of the 22-column keyboard is 5 * 22 + 7 =
        // 117.
        const std::size_t index = row * Columns + column;
        if (placed[index]) throw "cell placed twice";
        placed[index] = true;
        // Only the pointers LABEL and NAME are kept, so both must be string literals or otherwise
        // outlive the table.
        cells[index] = CellPlace{row, column, kind, label, name,
                                 Rect{originX + rect.x, originY + rect.y, rect.width, rect.height}};
    }
    // A key X eighths from the left of the device's keys, WIDTH x HEIGHT.
    constexpr void key(std::size_t row, std::size_t column, const char* label, const char* name, int x, int y,
                       int width = unitsPerKey, int height = unitsPerKey) {
        put(row, column, CellKind::key, label, name, Rect{x, y, width, height});
    }
    constexpr void light(std::size_t row, std::size_t column, const char* name, Rect rect) {
        put(row, column, CellKind::light, "", name, rect);
    }
    // A keyless cell's small mark at (X, Y).
    constexpr void keyless(std::size_t row, std::size_t column, const char* name, int x, int y) {
        put(row, column, CellKind::keyless, "", name, Rect{x, y, 2, 2});
    }
    // A keyless cell in the gap of a key's size at (X, Y): its mark in the middle.
    constexpr void gap(std::size_t row, std::size_t column, const char* name, int x, int y) {
        keyless(row, column, name, x + 3, y + 3);
    }
    constexpr std::array<CellPlace, Rows * Columns> done() const {
        for (bool isPlaced : placed)
            if (!isPlaced) throw "cell left out";
        return cells;
    }
};

// ----- The keyboard: a full-size US board. Columns 0 macro keys, 1-14 the main block, 15-17
// the navigation keys, 18-21 the numpad; the function row stands a little apart.

constexpr int keyboardPadding = 4;
constexpr Rect keyboardBody{0, 0, 204, 64};
// Tops of the six rows from the padded origin: 8 apart, except 12 after the function row, which
// leaves half a key between.
constexpr int rowY[6] = {0, 12, 20, 28, 36, 44};
// The last row ends at 44 + 8 = 52, so marks 2 high at 54 clear every key and end at 56, inside
// the body.
constexpr int laneY = 54;  // keyless cells under wide keys
constexpr const char* noKey = "no key";

constexpr auto makeKeyboard() {
    TableBuilder<standin::keyboardDevice.rows, standin::keyboardDevice.columns> t{keyboardBody.x + keyboardPadding, keyboardBody.y + keyboardPadding};
    int y = rowY[0];
    t.gap(0, 0, noKey, 0, y);
    t.key(0, 1, "ESC", "Esc", 12, y);
    t.gap(0, 2, noKey, 20, y);
    constexpr const char* functionLabels[12] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    for (std::size_t i = 0; i < 12; ++i) {
        const int group = static_cast<int>(i / 4);  // F1-F4, F5-F8, F9-F12, half a key apart
        // F4 starts at 28 + 24 = 52 and ends at 60; F5, in group 1, starts at 28 + 32 + 4 = 64.
        t.key(0, 3 + i, functionLabels[i], functionLabels[i], 28 + static_cast<int>(i) * 8 + group * 4, y);
    }
    t.key(0, 15, "PRT", "Print Screen", 136, y);
    t.key(0, 16, "SCR", "Scroll Lock", 144, y);
    t.key(0, 17, "PAUS", "Pause", 152, y);
    t.gap(0, 18, noKey, 164, y);
    t.gap(0, 19, noKey, 172, y);
    t.light(0, 20, "logo", Rect{181, y + 2, 6, 4});
    t.gap(0, 21, noKey, 188, y);

    y = rowY[1];
    t.key(1, 0, "M1", "macro key M1", 0, y);
    t.key(1, 1, "`", "`~", 12, y);
    constexpr const char* digits[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (std::size_t i = 0; i < 10; ++i) t.key(1, 2 + i, digits[i], digits[i], 20 + static_cast<int>(i) * 8, y);
    t.key(1, 12, "-", "-", 100, y);
    t.key(1, 13, "=", "=", 108, y);
    // Ends at 116 + 16 = 132, the right edge shared by the last key of every main-block row; a
    // width changed in a row must be made up within it.
    t.key(1, 14, "BKSP", "Backspace", 116, y, 16);
    t.key(1, 15, "INS", "Insert", 136, y);
    t.key(1, 16, "HOME", "Home", 144, y);
    t.key(1, 17, "PGUP", "Page Up", 152, y);
    t.key(1, 18, "NUM", "Num Lock", 164, y);
    t.key(1, 19, "/", "numpad /", 172, y);
    t.key(1, 20, "*", "numpad *", 180, y);
    t.key(1, 21, "-", "numpad -", 188, y);

    y = rowY[2];
    t.key(2, 0, "M2", "macro key M2", 0, y);
    t.key(2, 1, "TAB", "Tab", 12, y, 12);
    constexpr const char* topRow[10] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P"};
    for (std::size_t i = 0; i < 10; ++i) t.key(2, 2 + i, topRow[i], topRow[i], 24 + static_cast<int>(i) * 8, y);
    t.key(2, 12, "[", "[", 104, y);
    t.key(2, 13, "]", "]", 112, y);
    t.key(2, 14, "\\", "\\", 120, y, 12);
    t.key(2, 15, "DEL", "Delete", 136, y);
    t.key(2, 16, "END", "End", 144, y);
    t.key(2, 17, "PGDN", "Page Down", 152, y);
    t.key(2, 18, "7", "numpad 7", 164, y);
    t.key(2, 19, "8", "numpad 8", 172, y);
    t.key(2, 20, "9", "numpad 9", 180, y);
    t.key(2, 21, "+", "numpad +", 188, y, 8, 16);

    y = rowY[3];
    t.key(3, 0, "M3", "macro key M3", 0, y);
    t.key(3, 1, "CAPS", "Caps Lock", 12, y, 14);
    constexpr const char* homeRow[9] = {"A", "S", "D", "F", "G", "H", "J", "K", "L"};
    for (std::size_t i = 0; i < 9; ++i) t.key(3, 2 + i, homeRow[i], homeRow[i], 26 + static_cast<int>(i) * 8, y);
    t.key(3, 11, ";", ";", 98, y);
    t.key(3, 12, "'", "'", 106, y);
    // Lane marks share one line whatever their row, so each needs an X of its own: this one takes
    // 122 to 124, Right Shift's 114 to 116.
    t.keyless(3, 13, noKey, 122, laneY);  // under Enter
    t.key(3, 14, "ENTER", "Enter", 114, y, 18);
    t.gap(3, 15, noKey, 136, y);
    t.gap(3, 16, noKey, 144, y);
    t.gap(3, 17, noKey, 152, y);
    t.key(3, 18, "4", "numpad 4", 164, y);
    t.key(3, 19, "5", "numpad 5", 172, y);
    t.key(3, 20, "6", "numpad 6", 180, y);
    t.keyless(3, 21, noKey, 190, laneY);  // under numpad +

    y = rowY[4];
    t.key(4, 0, "M4", "macro key M4", 0, y);
    t.key(4, 1, "SHIFT", "Left Shift", 12, y, 18);
    t.keyless(4, 2, noKey, 22, laneY);  // under Left Shift
    constexpr const char* bottomRow[7] = {"Z", "X", "C", "V", "B", "N", "M"};
    for (std::size_t i = 0; i < 7; ++i) t.key(4, 3 + i, bottomRow[i], bottomRow[i], 30 + static_cast<int>(i) * 8, y);
    t.key(4, 10, ",", ",", 86, y);
    t.key(4, 11, ".", ".", 94, y);
    t.key(4, 12, "/", "/", 102, y);
    t.keyless(4, 13, noKey, 114, laneY);  // under Right Shift
    t.key(4, 14, "SHIFT", "Right Shift", 110, y, 22);
    t.gap(4, 15, noKey, 136, y);
    t.key(4, 16, "^", "Up", 144, y);
    t.gap(4, 17, noKey, 152, y);
    t.key(4, 18, "1", "numpad 1", 164, y);
    t.key(4, 19, "2", "numpad 2", 172, y);
    t.key(4, 20, "3", "numpad 3", 180, y);
    t.key(4, 21, "ENT", "numpad Enter", 188, y, 8, 16);

    y = rowY[5];
    t.key(5, 0, "M5", "macro key M5", 0, y);
    t.key(5, 1, "CTRL", "Left Ctrl", 12, y, 10);
    t.key(5, 2, "WIN", "Left Windows", 22, y, 10);
    t.key(5, 3, "ALT", "Left Alt", 32, y, 10);
    // Under Space, its seven columns' marks spread along its width.
    for (std::size_t column : {4u, 5u, 6u}) t.keyless(5, column, noKey, 46 + static_cast<int>(column - 4) * 8, laneY);
    t.key(5, 7, "", "Space", 42, y, 50);
    // Gives 72, 80 and 88, after 46, 54 and 62 for columns 4 to 6; all six lie within Space's 42
    // to 92.
    for (std::size_t column : {8u, 9u, 10u}) t.keyless(5, column, noKey, 72 + static_cast<int>(column - 8) * 8, laneY);
    t.key(5, 11, "ALT", "Right Alt", 92, y, 10);
    t.key(5, 12, "FN", "Fn", 102, y, 10);
    t.key(5, 13, "MENU", "Menu", 112, y, 10);
    t.key(5, 14, "CTRL", "Right Ctrl", 122, y, 10);
    t.key(5, 15, "<", "Left", 136, y);
    t.key(5, 16, "v", "Down", 144, y);
    t.key(5, 17, ">", "Right", 152, y);
    t.keyless(5, 18, noKey, 168, laneY);  // under numpad 0
    t.key(5, 19, "0", "numpad 0", 164, y, 16);
    t.key(5, 20, ".", "numpad .", 180, y);
    // Starts at the key's right edge, clear of numpad +'s mark at 190 to 192 and still inside the
    // body, which reaches 200 from this origin.
    t.keyless(5, 21, noKey, 196, laneY);  // under numpad Enter
    return t.done();
}

// ----- The mouse: its grid laid over the body a key's width a cell, the side strips along its
// flanks, the bottom strip at its tail; the 41 cells without a light marked where they fall.

constexpr int lowerTop = keyboardBody.height + 12;
constexpr Rect mouseBody{4, lowerTop, 48, 72};
constexpr const char* noLight = "no light";

constexpr auto makeMouse() {
    // The grid is 7 * 8 = 56 wide and the body 48, so starting 4 to its left centres it and lets
    // the outer columns straddle the flanks.
    TableBuilder<standin::mouseDevice.rows, standin::mouseDevice.columns> t{mouseBody.x - 4, mouseBody.y};
    constexpr const char* left[7] = {"left side strip, light 1", "left side strip, light 2", "left side strip, light 3",
                                     "left side strip, light 4", "left side strip, light 5", "left side strip, light 6",
                                     "left side strip, light 7"};
    constexpr const char* right[7] = {"right side strip, light 1", "right side strip, light 2",
                                      "right side strip, light 3", "right side strip, light 4",
                                      "right side strip, light 5", "right side strip, light 6",
                                      "right side strip, light 7"};
    constexpr const char* bottom[5] = {"bottom strip, light 1", "bottom strip, light 2", "bottom strip, light 3",
                                       "bottom strip, light 4", "bottom strip, light 5"};
    for (std::size_t i = 0; i < 7; ++i) {
        const int y = static_cast<int>(i + 1) * 8 + 1;
        t.light(i + 1, 0, left[i], Rect{2, y, 4, 6});
        t.light(i + 1, 6, right[i], Rect{50, y, 4, 6});
    }
    for (std::size_t i = 0; i < 5; ++i) t.light(8, i + 1, bottom[i], Rect{static_cast<int>(i + 1) * 8 + 1, 66, 6, 4});
    // This light and the next two are centred on 28, the middle of column 3. The wheel reaches
    // beyond its own row, from 14 to 26, yet stays clear of that column's marks at 11 to 13 and 27
    // to 29.
    t.light(2, 3, "scroll wheel", Rect{26, 14, 4, 12});
    t.light(4, 3, "backlight", Rect{22, 33, 12, 6});
    t.light(7, 3, "logo", Rect{25, 57, 6, 6});
    // Of 63 cells, 14 side, 5 bottom and 3 middle lights leave 41. The tests below repeat the
    // lights' positions by hand, so a light moved above must be moved here too, or the compilation
    // stops.
    for (std::size_t row = 0; row < 9; ++row)
        for (std::size_t column = 0; column < 7; ++column) {
            const bool side = (column == 0 || column == 6) && row >= 1 && row <= 7;
            const bool tail = row == 8 && column >= 1 && column <= 5;
            const bool middle = column == 3 && (row == 2 || row == 4 || row == 7);
            if (!side && !tail && !middle)
                t.gap(row, column, noLight, static_cast<int>(column) * 8, static_cast<int>(row) * 8);
        }
    return t.done();
}

// ----- The mousepad, its 15 lights along its far edge; the headset, its 5 lights along the band.

constexpr int lowerRight = mouseBody.x + mouseBody.width + 16;
constexpr Rect mousepadBody{lowerRight, lowerTop, 128, 36};
// Its bottom, 76 + 36 + 8 + 28 = 148, is level with the mouse's, 76 + 72.
constexpr Rect headsetBody{lowerRight, lowerTop + mousepadBody.height + 8, 56, 28};

constexpr auto makeMousepad() {
    // The 15 columns take 120 of the body's 128 units, which leaves 4 at each end.
    TableBuilder<standin::mousepadDevice.rows, standin::mousepadDevice.columns> t{mousepadBody.x + 4, mousepadBody.y};
    constexpr const char* names[15] = {"light 1", "light 2",  "light 3",  "light 4",  "light 5",
                                       "light 6", "light 7",  "light 8",  "light 9",  "light 10",
                                       "light 11", "light 12", "light 13", "light 14", "light 15"};
    for (std::size_t i = 0; i < 15; ++i) t.light(0, i, names[i], Rect{static_cast<int>(i) * 8 + 1, 3, 6, 3});
    return t.done();
}

constexpr auto makeHeadset() {
    TableBuilder<standin::headsetDevice.rows, standin::headsetDevice.columns> t{headsetBody.x + 8, headsetBody.y};
    constexpr const char* names[5] = {"light 1", "light 2", "light 3", "light 4", "light 5"};
    for (std::size_t i = 0; i < 5; ++i) t.light(0, i, names[i], Rect{static_cast<int>(i) * 8 + 1, 1, 6, 3});
    return t.done();
}

// These need static storage and must outlive every caller's use, since layouts holds spans into
// the arrays rather than copies.
constexpr auto keyboardCells = makeKeyboard();
constexpr auto mouseCells = makeMouse();
constexpr auto mousepadCells = makeMousepad();
constexpr auto headsetCells = makeHeadset();

// Must stay in the order of the devices' index values, because deviceLayout picks an entry by
// index alone, without a check.
constexpr std::array<DeviceLayout, 4> layouts{{
    {&standin::keyboardDevice, keyboardBody, keyboardCells},
    {&standin::mouseDevice, mouseBody, mouseCells},
    {&standin::mousepadDevice, mousepadBody, mousepadCells},
    {&standin::headsetDevice, headsetBody, headsetCells},
}};

}  // namespace

std::span<const DeviceLayout> deviceLayouts() { return layouts; }

const DeviceLayout& deviceLayout(const VirtualDevice& device) { return layouts[device.index]; }

// The keyboard reaches furthest right, to 204, and the mouse and headset furthest down, to 148, so
// the result is {0, 0, 204, 148}.
Rect drawingSize() {
    int width = 0;
    int height = 0;
    for (const DeviceLayout& device : layouts) {
        width = std::max(width, device.body.x + device.body.width);
        height = std::max(height, device.body.y + device.body.height);
    }
    return Rect{0, 0, width, height};
}

const CellPlace* findCell(const VirtualDevice& device, std::size_t row, std::size_t column) {
    // Checked before the index is formed: column 22 of row 0 would otherwise give 22, which is
    // cell (1, 0). A negative number converted to size_t is huge and is refused as well.
    if (row >= device.rows || column >= device.columns) return nullptr;
    return &deviceLayout(device).cells[row * device.columns + column];
}

CellAtPoint cellAtPoint(int x, int y) {
    // Lit cells of all devices are tried before any keyless mark. Rectangles leave out their right
    // and bottom edges, so x = 26, where Left Ctrl meets Left Windows, belongs to Left Windows. A
    // point on a body but on no cell gives two nulls.
    for (const bool wantLit : {true, false})
        for (const DeviceLayout& device : layouts)
            for (const CellPlace& cell : device.cells)
                if (cell.lit() == wantLit && cell.rect.contains(x, y)) return {&device, &cell};
    return {nullptr, nullptr};
}

}  // namespace layout

/*
 * Checks the drawing of the virtual devices: where the rectangle of each cell lies, what it is
 * called and whether it is a key, a light or neither. The tests look cells up by device, row and
 * column with findCell and by position with cellAtPoint, and the two must lead to the same
 * CellPlace object. The first test holds for whatever devices are listed; the others pin chosen
 * cells and the cells without a light against tables.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "device_layout.h"

namespace layout {
namespace {

using standin::VirtualDevice;

// Names the cell in failure messages, since the loops below run the same checks on hundreds of
// cells.
std::string cellText(const VirtualDevice& device, std::size_t row, std::size_t column) {
    return std::string(device.name) + " (" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one at x 0
// with width 8 and one at x 8 fail at 8 < 8.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every cell once, in its own row and column, inside its device's body and the drawing; no two
// places of the drawing overlap, so that pointing at one shows one cell.
TEST(DeviceLayout, EveryCellOnceInItsOwnPlace) {
    // Only the width and height are used; the drawing is taken to start at (0, 0).
    const Rect drawing = drawingSize();
    // These pointers are read after the loop over the devices has ended, so places returned by
    // findCell must stay valid and unmoved through later lookups.
    std::vector<std::pair<const VirtualDevice*, const CellPlace*>> all;
    for (const VirtualDevice& device : standin::virtualDevices) {
        const DeviceLayout& layout = deviceLayout(device);
        // Compares addresses, not contents: a layout belongs to one particular device object.
        ASSERT_EQ(layout.device, &device);
        ASSERT_EQ(layout.cells.size(), device.cells());
        for (std::size_t row = 0; row < device.rows; ++row)
            for (std::size_t column = 0; column < device.columns; ++column) {
                const CellPlace* cell = findCell(device, row, column);
                // An assertion, because the checks after it dereference the pointer.
                ASSERT_NE(cell, nullptr) << cellText(device, row, column);
                EXPECT_EQ(cell->row, row) << cellText(device, row, column);
                EXPECT_EQ(cell->column, column) << cellText(device, row, column);
                EXPECT_GT(cell->rect.width, 0) << cellText(device, row, column);
                EXPECT_GT(cell->rect.height, 0) << cellText(device, row, column);
                EXPECT_TRUE(cell->rect.x >= 0 && cell->rect.y >= 0 &&
                            cell->rect.x + cell->rect.width <= drawing.width &&
                            cell->rect.y + cell->rect.height <= drawing.height)
                    << cellText(device, row, column);
                // A key carries a label and the other kinds have an empty one. The space bar is
                // the one key allowed an empty label, so it is recognised by name.
                EXPECT_EQ(cell->kind == CellKind::key, cell->label[0] != '\0' || std::string(cell->name) == "Space")
                    << cellText(device, row, column);
                // The top left corner counts as part of the cell. The same pointer must come back,
                // not merely a place with equal contents.
                const CellAtPoint found = cellAtPoint(cell->rect.x, cell->rect.y);
                EXPECT_EQ(found.cell, cell) << cellText(device, row, column);
                all.emplace_back(&device, cell);
            }
        // One past the last row or column is the nearest index out of range; it must give null,
        // not a cell of the next row.
        EXPECT_EQ(findCell(device, device.rows, 0), nullptr);
        EXPECT_EQ(findCell(device, 0, device.columns), nullptr);
    }
    // Starting j after i takes each pair once and never compares a cell with itself. The list
    // spans the devices, so cells of two different devices may not overlap either.
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(overlap(all[i].second->rect, all[j].second->rect))
                << cellText(*all[i].first, all[i].second->row, all[i].second->column) << " and "
                << cellText(*all[j].first, all[j].second->row, all[j].second->column);
    // A point outside the drawing yields a null cell rather than the nearest one.
    EXPECT_EQ(cellAtPoint(-1, -1).cell, nullptr);
}

// The names and kinds the device documents give, at cells a reader checks first: the corners of
// the keyboard's blocks, its wide keys, the keyless cells an effect lights, the mouse's lights.
TEST(DeviceLayout, NamesCellsAsTheDevicesDo) {
    struct Case {
        // A reference, so that lookups receive the device object itself, whose address its layout
        // records.
        const VirtualDevice& device;
        std::size_t row, column;
        CellKind kind;
        const char* name;
        int width, height;  // in eighths of a key
    };
    // With 8 to a key, Backspace at 16 is two keys wide, Left Shift at 18 two and a quarter, and
    // numpad + at 8 by 16 two rows high. A wide key occupies one cell of the grid; neighbours
    // without a key still have a small 2 by 2 place of their own, so they can be pointed at.
    const Case cases[] = {
        {standin::keyboardDevice, 0, 1, CellKind::key, "Esc", 8, 8},
        {standin::keyboardDevice, 0, 3, CellKind::key, "F1", 8, 8},
        {standin::keyboardDevice, 0, 14, CellKind::key, "F12", 8, 8},
        {standin::keyboardDevice, 0, 17, CellKind::key, "Pause", 8, 8},
        {standin::keyboardDevice, 0, 20, CellKind::light, "logo", 6, 4},
        {standin::keyboardDevice, 1, 14, CellKind::key, "Backspace", 16, 8},
        {standin::keyboardDevice, 2, 1, CellKind::key, "Tab", 12, 8},
        {standin::keyboardDevice, 2, 21, CellKind::key, "numpad +", 8, 16},
        {standin::keyboardDevice, 3, 1, CellKind::key, "Caps Lock", 14, 8},
        {standin::keyboardDevice, 3, 13, CellKind::keyless, "no key", 2, 2},
        {standin::keyboardDevice, 3, 14, CellKind::key, "Enter", 18, 8},
        {standin::keyboardDevice, 3, 17, CellKind::keyless, "no key", 2, 2},
        {standin::keyboardDevice, 4, 1, CellKind::key, "Left Shift", 18, 8},
        {standin::keyboardDevice, 4, 14, CellKind::key, "Right Shift", 22, 8},
        {standin::keyboardDevice, 4, 16, CellKind::key, "Up", 8, 8},
        {standin::keyboardDevice, 4, 21, CellKind::key, "numpad Enter", 8, 16},
        {standin::keyboardDevice, 5, 7, CellKind::key, "Space", 50, 8},
        {standin::keyboardDevice, 5, 19, CellKind::key, "numpad 0", 16, 8},
        {standin::keyboardDevice, 5, 20, CellKind::key, "numpad .", 8, 8},
        {standin::mouseDevice, 2, 3, CellKind::light, "scroll wheel", 4, 12},
        {standin::mouseDevice, 4, 3, CellKind::light, "backlight", 12, 6},
        {standin::mouseDevice, 7, 3, CellKind::light, "logo", 6, 6},
        {standin::mouseDevice, 1, 0, CellKind::light, "left side strip, light 1", 4, 6},
        {standin::mouseDevice, 7, 6, CellKind::light, "right side strip, light 7", 4, 6},
        {standin::mouseDevice, 8, 5, CellKind::light, "bottom strip, light 5", 6, 4},
        {standin::mouseDevice, 0, 0, CellKind::keyless, "no light", 2, 2},
        {standin::mousepadDevice, 0, 7, CellKind::light, "light 8", 6, 3},
        {standin::headsetDevice, 0, 4, CellKind::light, "light 5", 6, 3},
    };
    for (const Case& c : cases) {
        const CellPlace* cell = findCell(c.device, c.row, c.column);
        ASSERT_NE(cell, nullptr) << cellText(c.device, c.row, c.column);
        EXPECT_EQ(cell->kind, c.kind) << cellText(c.device, c.row, c.column);
        EXPECT_STREQ(cell->name, c.name) << cellText(c.device, c.row, c.column);
        EXPECT_EQ(cell->rect.width, c.width) << cellText(c.device, c.row, c.column);
        EXPECT_EQ(cell->rect.height, c.height) << cellText(c.device, c.row, c.column);
    }
}

// The mouse has 22 lights and 41 cells without one; the keyboard's keyless cells are those the
// device documents list as having no key on a US board.
TEST(DeviceLayout, KeylessCellsAreTheDocumentedOnes) {
    // Sorted by row, then column, because the vectors are compared element by element; this also
    // pins the order of the layout's cells. The 22 entries leave 110 of the keyboard's 132 cells
    // lit. The logo at (0, 20) is absent because a light counts as lit although it is no key.
    const std::vector<std::pair<std::size_t, std::size_t>> keyboardKeyless = {
        {0, 0}, {0, 2}, {0, 18}, {0, 19}, {0, 21}, {3, 13}, {3, 15}, {3, 16}, {3, 17}, {3, 21}, {4, 2}, {4, 13},
        {4, 15}, {4, 17}, {5, 4}, {5, 5}, {5, 6}, {5, 8}, {5, 9}, {5, 10}, {5, 18}, {5, 21}};
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const CellPlace& cell : deviceLayout(standin::keyboardDevice).cells)
        if (!cell.lit()) found.emplace_back(cell.row, cell.column);
    EXPECT_EQ(found, keyboardKeyless);
    // Only the number of lit mouse cells is checked here, not which ones they are.
    std::size_t mouseLights = 0;
    for (const CellPlace& cell : deviceLayout(standin::mouseDevice).cells) mouseLights += cell.lit() ? 1 : 0;
    EXPECT_EQ(mouseLights, 22u);
}

}  // namespace
}  // namespace layout

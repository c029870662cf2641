/*
 * Builds keyboard frames of one colour, draws them as text and compares them cell by cell for the
 * keyboard tests.
 */
#include "keyboard_cells.h"

#include "interface/device_table.h"

namespace kelvix::testing {

KeyboardCells keyboardOf(Colour colour) { return KeyboardCells(keyboardDevice.cells(), colour); }

std::string sketchOf(const KeyboardCells& cells, char (*symbol)(Colour)) {
    std::string text;
    for (std::uint32_t row = 0; row < keyboardRows; ++row) {
        for (std::uint32_t column = 0; column < keyboardColumns; ++column) text += symbol(cells[keyboardCell(row, column)]);
        text += '\n';
    }
    return text;
}

::testing::AssertionResult sameKeyboard(const KeyboardCells& expected, const KeyboardCells& actual) {
    // The sizes must agree first: cellsMatch gets a bare pointer and cannot tell how many actual
    // cells there are.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << actual.size() << " cells, expected " << expected.size();
    return cellsMatch(actual.data(), expected, keyboardColumns);
}

}  // namespace kelvix::testing

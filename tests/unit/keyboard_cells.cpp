#include "keyboard_cells.h"

#include "effects/device_table.h"
#include "standin_sdk.h"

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
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << actual.size() << " cells, expected " << expected.size();
    auto failure = ::testing::AssertionFailure();
    bool same = true;
    for (std::uint32_t row = 0; row < keyboardRows; ++row) {
        for (std::uint32_t column = 0; column < keyboardColumns; ++column) {
            const std::size_t cell = keyboardCell(row, column);
            if (expected[cell] == actual[cell]) continue;
            same = false;
            failure << "\n  cell (" << row << ", " << column << "): expected " << hexColour(expected[cell])
                    << ", actual " << hexColour(actual[cell]);
        }
    }
    return same ? ::testing::AssertionSuccess() : failure;
}

}  // namespace kelvix::testing

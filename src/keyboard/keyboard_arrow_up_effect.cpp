#include "keyboard/keyboard_arrow_up_effect.h"

#include <array>

#include "effects/device_table.h"

namespace kelvix {
namespace {

// Lit columns first to last of one picture row.
struct ArrowRun {
    std::uint32_t pictureRow;
    std::uint32_t firstColumn;
    std::uint32_t lastColumn;
};

// The picture, 22 cells: two arms of three cells a row, the left one at columns 3k to 3k + 2 and
// the right one at columns 19 - 3k to 21 - 3k of picture row 5 - k, for k from 0 to 3. In row 2
// the arms overlap in columns 10 and 11 and close the point. Rows 0 and 1 are empty. Kept as runs
// so that a paint writes the cells straight away instead of building the 6 x 22 picture first.
constexpr std::array<ArrowRun, 7> arrowRuns = {{
    {2, 9, 12},
    {3, 6, 8},
    {3, 13, 15},
    {4, 3, 5},
    {4, 16, 18},
    {5, 0, 2},
    {5, 19, 21},
}};

}  // namespace

void KeyboardArrowUpEffect::paint(Colour* frame) const noexcept {
    // A black arrow is no arrow: its cells are skipped like the picture's empty ones.
    if (colour == 0) return;
    for (const ArrowRun& run : arrowRuns) {
        const std::uint32_t row = arrowFrameRow(rowOffset, run.pictureRow);
        for (std::uint32_t column = run.firstColumn; column <= run.lastColumn; ++column)
            frame[keyboardCell(row, column)] = colour;
    }
}

}  // namespace kelvix

#include "keyboard/draw_vertical_bar.h"

#include <algorithm>

#include "effects/conversions.h"
#include "interface/device_table.h"

namespace kelvix {

void drawVerticalBar(Colour colour, std::uint32_t firstColumn, std::uint32_t lastColumn, Colour* frame,
                     double remaining, double total) noexcept {
    // Row 1 at a full bar, row 5 at an empty one; NaN when total is 0 and nothing remains.
    const double position = (1.0 - remaining / total) * 4.0 + 1.0;
    // The row the position falls inside. NaN and positions beyond the 32-bit range come out as
    // 0x80000000, far below the frame like every negative truncation.
    const std::uint32_t partialRow = static_cast<std::uint32_t>(truncateToInt32(position));
    // A column run that reaches past the frame is cut at its edge.
    const std::uint32_t lastInFrame = std::min(lastColumn, keyboardColumns - 1);

    for (std::uint32_t row = verticalBarTopRow; row <= verticalBarBottomRow; ++row)
        for (std::uint32_t column = firstColumn; column <= lastInFrame; ++column)
            frame[keyboardCell(row, column)] = static_cast<double>(row) >= position ? colour : 0;

    // The partly filled cell. A position below row 1 (a value below 0, or no total) would put it in
    // row 0, which is not the bar's: only the bar's own four rows are written.
    if (position == static_cast<double>(partialRow)) return;
    if (partialRow < verticalBarTopRow || partialRow > verticalBarBottomRow) return;
    const Colour partial = scaleColour(colour, 1.0 - (position - static_cast<double>(partialRow)));
    for (std::uint32_t column = firstColumn; column <= lastInFrame; ++column)
        frame[keyboardCell(partialRow, column)] = partial;
}

}  // namespace kelvix

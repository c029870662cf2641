#include "keyboard/keyboard_horizontal_bar_effects.h"

#include "effects/conversions.h"
#include "interface/device_table.h"

namespace kelvix {

void drawHorizontalBar(Colour colour, std::uint32_t firstRow, std::uint32_t lastRow, Colour* frame, double value,
                       double maximum) noexcept {
    // Rows past the keyboard's last are no bar's: they are not written, and the count cannot wrap.
    const auto setColumn = [=](std::uint32_t column, Colour cell) {
        for (std::uint32_t row = firstRow; row <= lastRow && row < keyboardRows; ++row)
            frame[keyboardCell(row, column)] = cell;
    };

    // Where the bar's end falls: 3 when empty, 18 when full. NaN is greater than no column.
    const double position = value / maximum * 15.0 + 3.0;
    for (std::uint32_t column = horizontalBarFirstColumn; column <= horizontalBarLastColumn; ++column)
        setColumn(column, position > static_cast<double>(column) ? colour : 0);

    // The partly filled cell is the column the end falls in. An end outside the bar (below 3 for a
    // negative quotient, from 18 on for one past full, infinite or NaN for a maximum of 0) has no
    // such cell of the bar's own, so nothing more is written; an end on a column boundary leaves
    // that column black.
    const std::int32_t whole = truncateToInt32(position);
    if (whole < static_cast<std::int32_t>(horizontalBarFirstColumn) ||
        whole > static_cast<std::int32_t>(horizontalBarLastColumn))
        return;
    const double fill = position - static_cast<double>(whole);
    if (fill != 0.0) setColumn(static_cast<std::uint32_t>(whole), scaleColour(colour, fill));
}

void KeyboardHealthBarEffect::paint(Colour* frame) const noexcept {
    drawHorizontalBar(healthColour(value, maximum), row, row, frame, value, maximum);
}

void KeyboardExperienceBarEffect::paint(Colour* frame) const noexcept {
    drawHorizontalBar(colour, row, row, frame, value, maximum);
}

}  // namespace kelvix

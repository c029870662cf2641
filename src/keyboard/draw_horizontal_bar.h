// The renderer of the keyboard's horizontal bars (health and experience).
#pragma once

#include <cstdint>

#include "effects/colour.h"

namespace kelvix {

// The bar's 15 cells, columns 3 to 17; column 3 is the empty end.
inline constexpr std::uint32_t horizontalBarFirstColumn = 3;
inline constexpr std::uint32_t horizontalBarLastColumn = 17;

// Lights columns 3 to 17 of rows FIRST_ROW to LAST_ROW of the keyboard FRAME from column 3 in
// proportion to VALUE / MAXIMUM, and dims the partly filled cell to its fill. Writes all 15 cells
// of each row, lit or black, and nothing else.
void drawHorizontalBar(Colour colour, std::uint32_t firstRow, std::uint32_t lastRow, Colour* frame, double value,
                       double maximum) noexcept;

}  // namespace kelvix

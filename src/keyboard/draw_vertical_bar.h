// The renderer of the keyboard's vertical bars: rows 1 to 4 of a run of columns, lit from row 4 up.
#pragma once

#include <cstdint>

#include "effects/colour.h"

namespace kelvix {

// The bar's rows: row 1 goes dark first, row 4 stays lit longest.
inline constexpr std::uint32_t verticalBarTopRow = 1;
inline constexpr std::uint32_t verticalBarBottomRow = 4;

// Fills rows 1 to 4 of columns FIRSTCOLUMN to LASTCOLUMN of the keyboard FRAME for a bar that holds
// REMAINING of TOTAL: cells at or below the bar position take COLOUR, those above it black, and the
// cell the position falls inside takes COLOUR dimmed to the part of it still filled. Writes nothing
// outside those rows and outside the frame's 22 columns, whatever the doubles and the columns are.
void drawVerticalBar(Colour colour, std::uint32_t firstColumn, std::uint32_t lastColumn, Colour* frame,
                     double remaining, double total) noexcept;

}  // namespace kelvix

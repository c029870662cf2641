// The keyboard's horizontal bars: the player's health along row 0 and experience along row 1,
// both drawn by drawHorizontalBar (which the benchmarks' ideal painter uses too).
#pragma once

#include <cstdint>

#include "effects/colour.h"
#include "effects/value_bar_effect.h"

namespace kelvix {

// The bar's 15 cells, columns 3 to 17; column 3 is the empty end.
inline constexpr std::uint32_t horizontalBarFirstColumn = 3;
inline constexpr std::uint32_t horizontalBarLastColumn = 17;

// Lights columns 3 to 17 of rows FIRST_ROW to LAST_ROW of the keyboard FRAME from column 3 in
// proportion to VALUE / MAXIMUM, and dims the partly filled cell to its fill. Writes all 15 cells
// of each row, lit or black, and nothing else.
void drawHorizontalBar(Colour colour, std::uint32_t firstRow, std::uint32_t lastRow, Colour* frame, double value,
                       double maximum) noexcept;

// The player's health along keyboard row 0, in the health colour.
class KeyboardHealthBarEffect final : public ValueBarEffect<KeyboardEffect> {
public:
    static constexpr std::uint32_t row = 0;

    using ValueBarEffect::ValueBarEffect;

    // The colour is worked out anew from value and maximum at every paint.
    void paint(Colour* frame) const noexcept override;
};

// The player's experience along keyboard row 1, in one fixed purple.
class KeyboardExperienceBarEffect final : public ValueBarEffect<KeyboardEffect> {
public:
    static constexpr std::uint32_t row = 1;
    static constexpr Colour colour = packColour(127, 0, 255);

    using ValueBarEffect::ValueBarEffect;

    void paint(Colour* frame) const noexcept override;
};

}  // namespace kelvix

// The player's health on the mousepad: a bar in the health colour that grows outward from cell 7.
#pragma once

#include "effects/value_bar_effect.h"

namespace kelvix {

class MousepadHealthBarEffect final : public ValueBarEffect<MousepadEffect> {
public:
    // The cell the bar grows from; the bar reaches one cell further each side per seventh of maximum.
    static constexpr std::int32_t middleCell = 7;

    using ValueBarEffect::ValueBarEffect;

    // Writes all 15 cells, lit or black, and reads none.
    void paint(Colour* frame) const noexcept override;
};

}  // namespace kelvix

// The player's health on the whole mouse: the health colour dimmed by the health that remains.
#pragma once

#include "effects/value_bar_effect.h"

namespace kelvix {

class MouseHealthBarEffect final : public ValueBarEffect<MouseEffect> {
public:
    using ValueBarEffect::ValueBarEffect;

    // Every one of the 63 cells takes the same colour; nothing is read from the frame.
    void paint(Colour* frame) const noexcept override;
};

}  // namespace kelvix

// The player's experience along keyboard row 1, in one fixed purple.
#pragma once

#include "effects/value_bar_effect.h"

namespace kelvix {

class KeyboardExperienceBarEffect final : public ValueBarEffect<KeyboardEffect> {
public:
    static constexpr std::uint32_t row = 1;
    static constexpr Colour colour = packColour(127, 0, 255);

    using ValueBarEffect::ValueBarEffect;

    void paint(Colour* frame) const noexcept override;
};

}  // namespace kelvix

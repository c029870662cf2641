// The player's health along keyboard row 0, in the health colour.
#pragma once

#include "effects/value_bar_effect.h"

namespace kelvix {

class KeyboardHealthBarEffect final : public ValueBarEffect<KeyboardEffect> {
public:
    static constexpr std::uint32_t row = 0;

    using ValueBarEffect::ValueBarEffect;

    // The colour is worked out anew from value and maximum at every paint.
    void paint(Colour* frame) const noexcept override;
};

}  // namespace kelvix

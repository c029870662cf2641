// A cooldown as a short column of keys: full at value 0, emptying from row 1 toward row 4 as the
// value nears the maximum, its colour shifting from cyan to blue.
#pragma once

#include <cstdint>

#include "effects/device_effects.h"

namespace kelvix {

class KeyboardCooldownBarEffect final : public KeyboardEffect {
public:
    KeyboardCooldownBarEffect(std::int32_t priority, std::int32_t columnOffset, double value, double maximum) noexcept
        : KeyboardEffect(priority), columnOffset(columnOffset), value(value), maximum(maximum) {}

    // Writes rows 1 to 4 of column 17 + columnOffset; an offset that puts the column outside the
    // frame (below -17 or above 4) writes nothing.
    void paint(Colour* frame) const noexcept override;

    const std::int32_t columnOffset;
    const double value;    // 0 leaves the bar full
    const double maximum;  // the value at which the bar is empty
};

}  // namespace kelvix

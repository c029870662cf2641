// One colour in every cell of a device: the only effect that all four devices have.
#pragma once

#include <algorithm>
#include <cstdint>

#include "effects/device_effects.h"

namespace kelvix {

// DeviceEffect supplies both the base class and, through its device constant, the grid size that
// paint fills, so one body serves all four devices.
template <class DeviceEffect>
class StaticColourEffect : public DeviceEffect {
public:
    StaticColourEffect(std::int32_t priority, Colour colour) noexcept : DeviceEffect(priority), colour(colour) {}

    // Writes rows times columns cells from FRAME on, 6 * 22 = 132 for the keyboard, so FRAME must
    // hold the whole grid; whatever lower priorities painted there is lost.
    void paint(Colour* frame) const noexcept override { std::fill_n(frame, DeviceEffect::device.cells(), colour); }

    const Colour colour;
};

class KeyboardStaticColourEffect final : public StaticColourEffect<KeyboardEffect> {
    using StaticColourEffect::StaticColourEffect;
};
class MouseStaticColourEffect final : public StaticColourEffect<MouseEffect> {
    using StaticColourEffect::StaticColourEffect;
};
class MousepadStaticColourEffect final : public StaticColourEffect<MousepadEffect> {
    using StaticColourEffect::StaticColourEffect;
};
class HeadsetStaticColourEffect final : public StaticColourEffect<HeadsetEffect> {
    using StaticColourEffect::StaticColourEffect;
};

}  // namespace kelvix

// One colour in every cell of a device: the only effect that all four devices have.
#pragma once

#include <algorithm>
#include <cstdint>

#include "effects/device_effects.h"

namespace kelvix {

// DeviceEffect is both the base class and the source of the cell count, so one body serves devices
// of different sizes.
template <class DeviceEffect>
class StaticColorEffect : public DeviceEffect {
public:
    StaticColorEffect(std::int32_t priority, Colour colour) noexcept : DeviceEffect(priority), colour(colour) {}

    // Overwrites the device's whole frame, hiding whatever was painted there before; FRAME must
    // have room for device.cells() colours.
    void paint(Colour* frame) const noexcept override { std::fill_n(frame, DeviceEffect::device.cells(), colour); }

    const Colour colour;
};

// Inherits the base's constructor, so it too is made from a priority and a colour.
class KeyboardStaticColorEffect final : public StaticColorEffect<WrapperKeyboardEffect> {
    using StaticColorEffect::StaticColorEffect;
};
class MouseStaticColorEffect final : public StaticColorEffect<MouseWrapperEffect> {
    using StaticColorEffect::StaticColorEffect;
};
class MousepadStaticColorEffect final : public StaticColorEffect<MousePadWrapperEffect> {
    using StaticColorEffect::StaticColorEffect;
};
class HeadsetStaticColorEffect final : public StaticColorEffect<HeadsetWrapperEffect> {
    using StaticColorEffect::StaticColorEffect;
};

}  // namespace kelvix

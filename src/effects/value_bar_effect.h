// What every bar effect holds besides its priority: the value and the maximum exactly as the game
// passed them. They are never clamped; a bar's fill follows value / maximum.
#pragma once

#include <cstdint>

#include "effects/device_effects.h"

namespace kelvix {

template <class DeviceEffect>
class ValueBarEffect : public DeviceEffect {
public:
    ValueBarEffect(std::int32_t priority, double value, double maximum) noexcept
        : DeviceEffect(priority), value(value), maximum(maximum) {}

    const double value;
    const double maximum;
};

}  // namespace kelvix

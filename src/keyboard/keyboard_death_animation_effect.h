// The numbered death animation, one picture a step: steps 0 to 9 fade the keyboard from black to
// white, 10 to 33 grow a red disc around row 3, column 8 on black, and 34 and every step outside
// 0 to 34 turn the whole keyboard red.
#pragma once

#include <cstdint>

#include "effects/device_effects.h"
#include "effects/device_frame.h"

namespace kelvix {

class KeyboardDeathAnimationEffect final : public KeyboardEffect {
public:
    // Works the picture of STEP out once: painting only copies it.
    KeyboardDeathAnimationEffect(std::int32_t priority, std::int32_t step) noexcept;

    // Writes all 132 cells, the black ones included, hiding everything painted before it.
    void paint(Colour* frame) const noexcept override;

    // The picture, in the keyboard frame's shape and order.
    const DeviceFrame<keyboardDevice.cells()> image;
};

}  // namespace kelvix

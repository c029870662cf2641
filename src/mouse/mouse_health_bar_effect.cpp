#include "mouse/mouse_health_bar_effect.h"

#include <algorithm>

namespace kelvix {

void MouseHealthBarEffect::paint(Colour* frame) const noexcept {
    // The mouse darkens as health falls and is black at none, although the health colour is red.
    const Colour dimmed = scaleColour(healthColour(value, maximum), value / maximum);
    std::fill_n(frame, device.cells(), dimmed);
}

}  // namespace kelvix

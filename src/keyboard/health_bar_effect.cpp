/*
 * Takes the bar's colour and its length from the same value and maximum.
 */
#include "keyboard/health_bar_effect.h"

#include "keyboard/draw_horizontal_bar.h"

namespace kelvix {

void HealthBarEffect::paint(Colour* frame) const noexcept {
    drawHorizontalBar(healthColour(value, maximum), row, row, frame, value, maximum);
}

}  // namespace kelvix

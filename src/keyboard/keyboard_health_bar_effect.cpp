/*
 * Derives both the bar's colour and its lit length from the same value and maximum.
 */
#include "keyboard/keyboard_health_bar_effect.h"

#include "keyboard/draw_horizontal_bar.h"

namespace kelvix {

void KeyboardHealthBarEffect::paint(Colour* frame) const noexcept {
    drawHorizontalBar(healthColour(value, maximum), row, row, frame, value, maximum);
}

}  // namespace kelvix

/*
 * Draws the bar through drawHorizontalBar, passing row as both first and last row, so one row is
 * written.
 */
#include "keyboard/keyboard_experience_bar_effect.h"

#include "keyboard/draw_horizontal_bar.h"

namespace kelvix {

void KeyboardExperienceBarEffect::paint(Colour* frame) const noexcept {
    drawHorizontalBar(colour, row, row, frame, value, maximum);
}

}  // namespace kelvix

#include "keyboard/keyboard_cooldown_bar_effect.h"

#include "effects/conversions.h"
#include "keyboard/draw_vertical_bar.h"

namespace kelvix {
namespace {

// Cyan (0x00FFFF00) at value 0, blue (0x00FF0000) at the maximum; green keeps only its low 8 bits
// outside that range.
Colour cooldownColour(double value, double maximum) noexcept {
    return packColour(0, truncateToInt32((1.0 - value / maximum) * 255.0), 255);
}

}  // namespace

void KeyboardCooldownBarEffect::paint(Colour* frame) const noexcept {
    // Column 17 + offset in unsigned 32-bit arithmetic, where wrap-around is defined: only offsets
    // -17 to 4 land on columns 0 to 21, every other one lands beyond column 21, where the renderer
    // writes nothing.
    const std::uint32_t column = 17u + static_cast<std::uint32_t>(columnOffset);
    drawVerticalBar(cooldownColour(value, maximum), column, column, frame, maximum - value, maximum);
}

}  // namespace kelvix

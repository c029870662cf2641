// Colour as the SDK takes it, 0x00BBGGRR, and the arithmetic the effects share.
#pragma once

#include <cstdint>

#include "effects/conversions.h"

namespace kelvix {

// Red in bits 0 to 7, green in 8 to 15, blue in 16 to 23, the top byte 0.
using Colour = std::uint32_t;

// Packs three channels, keeping the low 8 bits of each (256 packs as 0, -1 as 255).
constexpr Colour packColour(std::int32_t red, std::int32_t green, std::int32_t blue) noexcept {
    return (static_cast<std::uint32_t>(red) & 0xFFu) | ((static_cast<std::uint32_t>(green) & 0xFFu) << 8) |
           ((static_cast<std::uint32_t>(blue) & 0xFFu) << 16);
}

// The colour a game's red, green and blue numbers make: each truncated, its low 8 bits kept.
constexpr Colour colourFromChannels(double red, double green, double blue) noexcept {
    const auto channel = [](double value) { return static_cast<std::int32_t>(truncateToChannel(value)); };
    return packColour(channel(red), channel(green), channel(blue));
}

// Each channel times FACTOR in double precision, truncated, low 8 bits kept: the partly lit cell
// at the end of a bar. A factor outside 0 to 1 wraps rather than saturates.
Colour scaleColour(Colour colour, double factor) noexcept;

// Hue in degrees (60 a sector), saturation and value 0 to 1, into red, green and blue 0 to 1.
// A negative hue or NaN matches no sector and gives grey (black at full saturation).
void hsvToRgb(float& red, float& green, float& blue, float hue, float saturation, float value) noexcept;

// Red when empty, yellow at half, green when full; past full on around the wheel, black below empty.
Colour healthColour(double value, double maximum) noexcept;

}  // namespace kelvix

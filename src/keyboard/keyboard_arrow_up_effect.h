// A grey chevron pointing up across the whole keyboard, moved down by whole rows with wrap-around
// so that successive offsets walk it over the six rows. Only its 22 cells are written: whatever
// lies under them elsewhere stays.
#pragma once

#include <cstdint>

#include "effects/colour.h"
#include "effects/device_effects.h"

namespace kelvix {

// The grey of a game's level: truncated, its low 8 bits in red, green and blue alike.
constexpr Colour greyColour(double level) noexcept { return colourFromChannels(level, level, level); }

// The arrow's row for a picture row under an offset: offset + picture row, reduced to 0 to 5 as a
// non-negative remainder (-1 gives 5), for every 32-bit offset.
constexpr std::uint32_t arrowFrameRow(std::int32_t rowOffset, std::uint32_t pictureRow) noexcept {
    // The remainder of a 32-bit int by 6 cannot overflow; it lies in -5 to 5.
    const std::int32_t remainder = rowOffset % 6;
    const auto shift = static_cast<std::uint32_t>(remainder < 0 ? remainder + 6 : remainder);
    return (shift + pictureRow) % 6;
}

class KeyboardArrowUpEffect final : public KeyboardEffect {
public:
    KeyboardArrowUpEffect(std::int32_t priority, Colour colour, std::int32_t rowOffset) noexcept
        : KeyboardEffect(priority), colour(colour), rowOffset(rowOffset) {}

    // Writes the 22 arrow cells in colour; a colour of 0 writes nothing at all.
    void paint(Colour* frame) const noexcept override;

    const Colour colour;           // one grey level in all three channels
    const std::int32_t rowOffset;  // rows the picture moves down, cyclically; negative moves it up
};

}  // namespace kelvix

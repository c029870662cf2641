#include "keyboard/keyboard_death_animation_effect.h"

#include <algorithm>

#include "effects/conversions.h"

namespace kelvix {
namespace {

using KeyboardImage = DeviceFrame<keyboardDevice.cells()>;

constexpr Colour red = 0x000000FF;
constexpr std::int32_t lastFadeStep = 9;
constexpr std::int32_t firstDiscStep = 10;
constexpr std::int32_t lastDiscStep = 33;
// The disc's centre.
constexpr std::int32_t discRow = 3;
constexpr std::int32_t discColumn = 8;

KeyboardImage filled(Colour colour) noexcept {
    KeyboardImage image;
    image.fill(colour);
    return image;
}

// Steps 0 to 9: one grey, 0 at step 0 and 255 at step 9.
KeyboardImage fade(std::int32_t step) noexcept {
    const auto grey = truncateToInt32(static_cast<double>(step) / 9.0 * 255.0);
    return filled(packColour(grey, grey, grey));
}

// Steps 10 to 33: red where the squared distance from the centre is within a limit that grows
// with the step, the integer part of (step - 10)^2 / 9.
KeyboardImage disc(std::int32_t step) noexcept {
    const double radius = static_cast<double>(step - firstDiscStep) / 6.0 * 2.0;
    const std::int32_t limit = truncateToInt32(radius * radius);
    KeyboardImage image{};
    for (std::uint32_t row = 0; row < keyboardRows; ++row) {
        for (std::uint32_t column = 0; column < keyboardColumns; ++column) {
            const std::int32_t down = static_cast<std::int32_t>(row) - discRow;
            const std::int32_t across = static_cast<std::int32_t>(column) - discColumn;
            if (across * across + down * down <= limit) image[keyboardCell(row, column)] = red;
        }
    }
    return image;
}

KeyboardImage imageOfStep(std::int32_t step) noexcept {
    if (step >= 0 && step <= lastFadeStep) return fade(step);
    if (step >= firstDiscStep && step <= lastDiscStep) return disc(step);
    return filled(red);  // step 34, and everything outside 0 to 34
}

}  // namespace

KeyboardDeathAnimationEffect::KeyboardDeathAnimationEffect(std::int32_t priority, std::int32_t step) noexcept
    : KeyboardEffect(priority), image(imageOfStep(step)) {}

void KeyboardDeathAnimationEffect::paint(Colour* frame) const noexcept { std::copy(image.begin(), image.end(), frame); }

}  // namespace kelvix

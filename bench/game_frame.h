// What a game hands Kelvix in one frame of play, for all four devices.
#pragma once

#include <array>
#include <cstddef>

namespace bench {

struct GameFrame {
    double red, green, blue;  // the background colour on every device
    double health, maximumHealth;
    double experience, maximumExperience;
    std::array<double, 2> cooldowns;  // two abilities recharging side by side
    double maximumCooldown;
    std::array<double, 2> cooldownOffsets;
    double arrowGrey, arrowRow;
    // The keys that move the player, as Windows virtual-key codes, and their colour; the first
    // ability's key and its colour.
    std::array<double, 4> moveKeys;
    std::array<double, 3> moveColour;
    double abilityKey;
    std::array<double, 3> abilityColour;

    // The first ability's key lights up while it is ready: when its cooldown is nearly over.
    bool abilityReady() const { return cooldowns[0] < 1.0; }
};

// A short stretch of play: health falling, experience rising, cooldowns recharging and the arrow
// climbing, so that the measured loops take every path a real game takes, not one.
inline constexpr std::size_t gameFrameCount = 16;
const GameFrame& gameFrame(std::size_t index);  // taken modulo gameFrameCount

}  // namespace bench

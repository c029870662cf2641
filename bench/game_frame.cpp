/*
 * Computes the frames at compile time from one formula in the frame's index and hands them out by
 * reference, so a measured loop pays only for a lookup.
 */
#include "game_frame.h"

#include <utility>

namespace bench {
namespace {

// At index 15 health is 6.25, experience 82 and the cooldowns 7.5 and 0.5; index 16 would bring
// health to 0.
constexpr GameFrame frameAt(std::size_t index) {
    const double i = static_cast<double>(index);
    return GameFrame{
        .red = 20.0,
        .green = 40.0 + i,
        .blue = 90.0,
        .health = 100.0 - 6.25 * i,
        .maximumHealth = 100.0,
        .experience = 37.0 + 3.0 * i,
        .maximumExperience = 120.0,
        .cooldowns = {0.5 * i, 8.0 - 0.5 * i},
        .maximumCooldown = 8.0,
        .cooldownOffsets = {0.0, 2.0},
        .arrowGrey = 255.0 - 8.0 * i,
        .arrowRow = static_cast<double>(index % 6),
        .moveKeys = {'W', 'A', 'S', 'D'},
        .moveColour = {0.0, 0.0, 255.0},
        .abilityKey = 'Q',
        .abilityColour = {255.0, 255.0, 255.0},
    };
}

template <std::size_t... Index>
constexpr std::array<GameFrame, sizeof...(Index)> framesAt(std::index_sequence<Index...>) {
    return {frameAt(Index)...};
}

constexpr auto frames = framesAt(std::make_index_sequence<gameFrameCount>{});

}  // namespace

// Index 17 gives frame 1, so loops can pass their running count.
const GameFrame& gameFrame(std::size_t index) { return frames[index % gameFrameCount]; }

}  // namespace bench

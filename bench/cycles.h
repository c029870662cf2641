// One device's work in one game frame (add its effects, display, end), done two ways: through
// Kelvix's exports, and by the ideal painter that Kelvix is measured against.
#pragma once

#include <array>

#include "effects/colour.h"
#include "interface/device_table.h"
#include "game_frame.h"

namespace bench {

using CycleFunction = void (*)(const GameFrame&);

struct Cycle {
    const char* name;  // keyboard, mouse, mousepad, headset, frame (all four in turn), keys
    CycleFunction kelvix;
    CycleFunction ideal;
};

// The six cycles, in the order the tables show them.
const std::array<Cycle, 6>& cycles();

// Through the exports, as a game calls them.
void kelvixKeyboardCycle(const GameFrame& game);
void kelvixMouseCycle(const GameFrame& game);
void kelvixMousepadCycle(const GameFrame& game);
void kelvixHeadsetCycle(const GameFrame& game);
void kelvixGameFrame(const GameFrame& game);
void kelvixKeysCycle(const GameFrame& game);

// The ideal painter: the same frames and the same SDK calls from straight-line code, with no
// list, no allocation and no virtual call, painting with Kelvix's own helpers and renderers.
void idealKeyboardCycle(const GameFrame& game);
void idealMouseCycle(const GameFrame& game);
void idealMousepadCycle(const GameFrame& game);
void idealHeadsetCycle(const GameFrame& game);
void idealGameFrame(const GameFrame& game);
void idealKeysCycle(const GameFrame& game);

// The ideal painter's own frames, one per device, black at the start like Kelvix's.
struct IdealFrames {
    std::array<kelvix::Colour, kelvix::keyboardDevice.cells()> keyboard{};
    std::array<kelvix::Colour, kelvix::mouseDevice.cells()> mouse{};
    std::array<kelvix::Colour, kelvix::mousepadDevice.cells()> mousepad{};
    std::array<kelvix::Colour, kelvix::headsetDevice.cells()> headset{};
};
extern IdealFrames idealFrames;

}  // namespace bench

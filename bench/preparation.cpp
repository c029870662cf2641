/*
 * Starts Kelvix through its own export, then drives each cycle's two painters with the same game
 * frames and compares the frames they leave in shared state: the library's lists and idealFrames.
 * The first mismatch prints its cell and both colours, then ends the process with status 1.
 */
#include "preparation.h"

#include <cstdio>
#include <cstdlib>

#include "cycles.h"
#include "library/library.h"
#include "kelvix.h"

namespace bench {
namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "kelvix bench: %s\n", what);
    std::exit(1);
}

// Cells is deduced from the ideal array, so the list's frame must hold at least that many cells.
// Stops at the first difference.
template <class List, std::size_t Cells>
bool same(const char* device, const List& list, const std::array<kelvix::Colour, Cells>& ideal, const char* cycle,
          std::size_t frame) {
    for (std::size_t cell = 0; cell < Cells; ++cell) {
        if (list.frame()[cell] == ideal[cell]) continue;
        std::fprintf(stderr, "kelvix bench: %s cell %zu after game frame %zu of the %s cycle: Kelvix 0x%08X, ideal 0x%08X\n",
                     device, cell, frame, cycle, static_cast<unsigned>(list.frame()[cell]),
                     static_cast<unsigned>(ideal[cell]));
        return false;
    }
    return true;
}

}  // namespace

void prepareMeasurement() {
    using kelvix::library;
    if (!library.binding.loaded) fail("no RzChromaSDK.dll beside the program");
    RAZER_INIT();
    if (!library.session.initialised()) fail("the SDK did not initialise");

    // Two laps, so that the effects that leave cells alone paint over what the first lap left.
    for (const Cycle& cycle : cycles()) {
        for (std::size_t frame = 0; frame < 2 * gameFrameCount; ++frame) {
            // The shown Kelvix cycles end by emptying their lists, so the comparison below relies
            // on the painted frame outliving them.
            cycle.kelvix(gameFrame(frame));
            cycle.ideal(gameFrame(frame));
            // All four devices are compared even after a one-device cycle, which catches stray
            // painting elsewhere; && stops at the first device that differs.
            const bool equal = same("keyboard", library.keyboard, idealFrames.keyboard, cycle.name, frame) &&
                               same("mouse", library.mouse, idealFrames.mouse, cycle.name, frame) &&
                               same("mousepad", library.mousepad, idealFrames.mousepad, cycle.name, frame) &&
                               same("headset", library.headset, idealFrames.headset, cycle.name, frame);
            if (!equal) fail("the ideal painter does not paint what Kelvix paints");
        }
    }
}

}  // namespace bench

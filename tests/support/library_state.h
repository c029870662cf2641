// Kelvix's process-wide state as the harnesses see and renew it.
#pragma once

#include <span>
#include <vector>

#include "effects/colour.h"
#include "effects/effect.h"
#include "library/library.h"
#include "exports_under_test.h"

namespace kelvix::testing {

// Makes the state what it is when a process has just loaded Kelvix with the SDK that FakeLibrary
// offers: empty lists, black frames, a binding that is absent, incomplete or bound. The binding
// writes its load lines on stdout as it does at load.
void reloadLibrary();

// Runs ACTION with DEVICE's effect list.
template <class Action>
decltype(auto) withList(Device device, Action action) {
    switch (device) {
        case Device::keyboard: return action(library.keyboard);
        case Device::mouse: return action(library.mouse);
        case Device::mousepad: return action(library.mousepad);
        case Device::headset: break;
    }
    return action(library.headset);
}

// The effects listed for DEVICE, front to back.
std::vector<const Effect*> listedEffects(Device device);

// DEVICE's frame as it is now.
std::span<const Colour> frameOf(Device device);

}  // namespace kelvix::testing

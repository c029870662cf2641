// The base of every effect: a priority that orders it in its device's list, and a paint that
// writes its colours into the device's frame.
#pragma once

#include <cstdint>

#include "effects/colour.h"

namespace kelvix {

// An effect is a few words of data, made in a slot of its device's list and forgotten when the
// frame ends: nothing is ever destroyed through this base, and no effect has anything to destroy.
class Effect {
public:
    explicit Effect(std::int32_t priority) noexcept : priority(priority) {}

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Writes the effect's colours into FRAME, the first cell of its device's grid. Effects never
    // call the SDK: sending the frame is the list's work.
    virtual void paint(Colour* frame) const noexcept = 0;

    // Lower priorities paint first; higher ones paint over them.
    const std::int32_t priority;

protected:
    ~Effect() = default;
};

}  // namespace kelvix

// The base of every effect: a priority that orders it in its device's list, and a paint that
// writes its colours into the device's frame.
#pragma once

#include <cstdint>

#include "effects/colour.h"

namespace kelvix {

class Effect {
public:
    explicit Effect(std::int32_t priority) noexcept : priority(priority) {}
    virtual ~Effect() = default;

    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    // Asked by endEffects of each effect it removes: true means the list destroys it.
    virtual bool disposeOnEnd() const noexcept { return true; }

    // Writes the effect's colours into FRAME, the first cell of its device's grid. Effects never
    // call the SDK: sending the frame is the list's work.
    virtual void paint(Colour* frame) const noexcept = 0;

    // Lower priorities paint first; higher ones paint over them.
    const std::int32_t priority;
};

}  // namespace kelvix

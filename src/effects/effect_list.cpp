/*
 * Keeps effect pointers in ascending priority by placing each new one at its sorted position,
 * after making room when the array is full.
 */
#include "effects/effect_list.h"

#include <algorithm>
#include <memory>

namespace kelvix {

template <class DeviceEffect>
void EffectList<DeviceEffect>::insertByPriority(DeviceEffect* effect) {
    if (count_ == capacity_) {
        const std::size_t grown = capacity_ == 0 ? 16 : 2 * capacity_;
        auto slots = std::make_unique<DeviceEffect*[]>(grown);  // throws before anything changes
        // The old pointers must be copied before the next line, whose assignment frees the old
        // array.
        std::copy(slots_.get(), slots_.get() + count_, slots.get());
        slots_ = std::move(slots);
        capacity_ = grown;
    }
    DeviceEffect** const first = slots_.get();
    DeviceEffect** const last = first + count_;
    // Finds the first effect of strictly greater priority: among 1, 3, 3, 5 a new 3 lands just
    // before the 5, behind its equals.
    DeviceEffect** const position = std::upper_bound(first, last, effect->priority,
                                                     [](std::int32_t priority, const DeviceEffect* listed) {
                                                         return priority < listed->priority;
                                                     });
    // Copied from the back because the ranges overlap.
    std::copy_backward(position, last, last + 1);
    *position = effect;
    ++count_;
}

template class EffectList<WrapperKeyboardEffect>;
template class EffectList<MouseWrapperEffect>;
template class EffectList<MousePadWrapperEffect>;
template class EffectList<HeadsetWrapperEffect>;

}  // namespace kelvix

#include "effects/effect_list.h"

#include <algorithm>

namespace kelvix {

template <class DeviceEffect>
void EffectList<DeviceEffect>::insertByPriority(std::unique_ptr<DeviceEffect>&& effect) {
    const auto position = std::upper_bound(effects_.begin(), effects_.end(), effect->priority,
                                           [](std::int32_t priority, const DeviceEffect* listed) {
                                               return priority < listed->priority;
                                           });
    // The list takes the effect only once it has room for it.
    effects_.insert(position, effect.get());
    static_cast<void>(effect.release());
}

template class EffectList<WrapperKeyboardEffect>;
template class EffectList<MouseWrapperEffect>;
template class EffectList<MousePadWrapperEffect>;
template class EffectList<HeadsetWrapperEffect>;

}  // namespace kelvix

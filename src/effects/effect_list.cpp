#include "effects/effect_list.h"

#include <algorithm>

namespace kelvix {

template <class DeviceEffect>
void EffectList<DeviceEffect>::insertByPriority(DeviceEffect* effect) {
    const auto position = std::upper_bound(effects_.begin(), effects_.end(), effect->priority,
                                           [](std::int32_t priority, const DeviceEffect* listed) {
                                               return priority < listed->priority;
                                           });
    effects_.insert(position, effect);
}

template class EffectList<WrapperKeyboardEffect>;
template class EffectList<MouseWrapperEffect>;
template class EffectList<MousePadWrapperEffect>;
template class EffectList<HeadsetWrapperEffect>;

}  // namespace kelvix

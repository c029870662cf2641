#include "effects/effect_list.h"

#include <algorithm>

#include "binding/result_code.h"

namespace kelvix {

template <class DeviceEffect>
void EffectList<DeviceEffect>::addEffect(std::unique_ptr<DeviceEffect> effect) {
    // The first listed effect of strictly greater priority; most effects arrive in priority order,
    // so a binary search keeps adding cheap as the list grows.
    const auto position = std::upper_bound(effects_.begin(), effects_.end(), effect->priority,
                                           [](std::int32_t priority, const std::unique_ptr<DeviceEffect>& listed) {
                                               return priority < listed->priority;
                                           });
    effects_.insert(position, std::move(effect));
}

template <class DeviceEffect>
void EffectList<DeviceEffect>::displayEffects() noexcept {
    if (!binding_.initialized) return;
    for (const auto& effect : effects_) effect->paint(frame_.data());

    EffectId id;  // the create procedure fills it in
    const SdkResult created = (binding_.*device.createEffect)(device.effectType, frame_.data(), &id);
    if (created != 0) {
        printResultCode(created);
        return;
    }
    binding_.SetEffect(id);
    binding_.DeleteEffect(id);
}

template <class DeviceEffect>
void EffectList<DeviceEffect>::endEffects() noexcept {
    for (auto& slot : effects_) {
        // Out of the list before it is asked; one that wants to live on is left to itself.
        std::unique_ptr<DeviceEffect> effect = std::move(slot);
        if (!effect->disposeOnEnd()) static_cast<void>(effect.release());
    }
    effects_.clear();
}

template <class DeviceEffect>
void EffectList<DeviceEffect>::clearAll() noexcept {
    effects_.clear();
}

template class EffectList<WrapperKeyboardEffect>;
template class EffectList<MouseWrapperEffect>;
template class EffectList<MousePadWrapperEffect>;
template class EffectList<HeadsetWrapperEffect>;

}  // namespace kelvix

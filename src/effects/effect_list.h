// A device's effects, ascending by priority (equal priorities in the order added), and its frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "binding/chroma_binding.h"
#include "effects/device_frame.h"
#include "effects/device_effects.h"

namespace kelvix {

template <class DeviceEffect>
class EffectList {
public:
    static constexpr const DeviceDescription& device = DeviceEffect::device;
    using Frame = DeviceFrame<device.cells()>;

    explicit EffectList(const ChromaBinding& binding) noexcept : binding_(binding) {}
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    // Takes EFFECT and puts it behind every listed effect of equal or lower priority, so that it
    // paints over them. Throws std::bad_alloc when the list cannot grow; the list is then unchanged
    // and EFFECT is destroyed with the caller's pointer.
    void addEffect(std::unique_ptr<DeviceEffect> effect);

    // Once the SDK is initialised: paints every effect, lowest priority first, and sends the frame.
    // Allocates nothing.
    void displayEffects() noexcept;

    // Empties the list, destroying each effect that disposeOnEnd asks for, front to back.
    void endEffects() noexcept;

    // Destroys every effect without asking it, and empties the list.
    void clearAll() noexcept;

    const Frame& frame() const noexcept { return frame_; }
    std::size_t size() const noexcept { return effects_.size(); }
    const DeviceEffect& at(std::size_t index) const noexcept { return *effects_[index]; }

private:
    const ChromaBinding& binding_;
    std::vector<std::unique_ptr<DeviceEffect>> effects_;
    Frame frame_{};
};

extern template class EffectList<WrapperKeyboardEffect>;
extern template class EffectList<MouseWrapperEffect>;
extern template class EffectList<MousePadWrapperEffect>;
extern template class EffectList<HeadsetWrapperEffect>;

using KeyboardEffectList = EffectList<WrapperKeyboardEffect>;
using MouseEffectList = EffectList<MouseWrapperEffect>;
using MousepadEffectList = EffectList<MousePadWrapperEffect>;
using HeadsetEffectList = EffectList<HeadsetWrapperEffect>;

}  // namespace kelvix

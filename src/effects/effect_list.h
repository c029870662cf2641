// A device's effects, ascending by priority (equal priorities in the order added), and its frame.
#pragma once

#include <cstddef>
#include <memory>

#include "binding/chroma_binding.h"
#include "binding/result_code.h"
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
    // Unloading gives back everything: the listed effects, the blocks kept for later ones, the slots.
    ~EffectList() {
        clearAll();
        DeviceEffect::blocks.releaseKept();
    }

    // Takes EFFECT and puts it behind every listed effect of equal or lower priority, so that it
    // paints over them. Throws std::bad_alloc when the list cannot grow; the list is then unchanged
    // and EFFECT is destroyed with the caller's pointer.
    void addEffect(std::unique_ptr<DeviceEffect>&& effect) {
        // Games mostly add in priority order, so the back is the place to look first; growing the
        // list and inserting in the middle are the rare cases, kept out of the way.
        if (count_ != capacity_ && (count_ == 0 || slots_[count_ - 1]->priority <= effect->priority)) {
            slots_[count_++] = effect.release();
            return;
        }
        insertByPriority(effect.get());  // the list takes the effect only once it has room for it
        static_cast<void>(effect.release());
    }

    // Once the SDK is initialised: paints every effect, lowest priority first, and sends the frame.
    // Allocates nothing.
    void displayEffects() noexcept {
        const ChromaBinding& binding = binding_;
        if (!binding.initialized) return;
        for (std::size_t i = 0; i < count_; ++i) slots_[i]->paint(frame_.data());

        EffectId id;  // the create procedure fills it in
        const SdkResult created = (binding.*device.createEffect)(device.effectType, frame_.data(), &id);
        if (created != 0) {
            printResultCode(created);
            return;
        }
        binding.SetEffect(id);
        binding.DeleteEffect(id);
    }

    // Empties the list, destroying each effect that disposeOnEnd asks for, front to back.
    void endEffects() noexcept {
        for (std::size_t i = 0; i < count_; ++i) {
            std::unique_ptr<DeviceEffect> effect(slots_[i]);
            // One that wants to live on is left to itself.
            if (!effect->disposeOnEnd()) static_cast<void>(effect.release());
        }
        count_ = 0;
    }

    // Destroys every effect without asking it, and empties the list.
    void clearAll() noexcept {
        for (std::size_t i = 0; i < count_; ++i) std::unique_ptr<DeviceEffect>{slots_[i]};
        count_ = 0;
    }

    const Frame& frame() const noexcept { return frame_; }
    std::size_t size() const noexcept { return count_; }
    const DeviceEffect& at(std::size_t index) const noexcept { return *slots_[index]; }

private:
    // Lists EFFECT before the first listed effect of greater priority, found by binary search.
    // Throws std::bad_alloc, leaving the list as it was, when it cannot grow.
    [[gnu::cold, gnu::noinline]] void insertByPriority(DeviceEffect* effect);

    const ChromaBinding& binding_;
    // The list owns every effect in its first count_ slots, from addEffect until endEffects or
    // clearAll destroys it. Plain pointers, so that inserting moves them as bytes and emptying the
    // list is one store; the slots are only ever grown, so a steady game allocates none.
    std::unique_ptr<DeviceEffect*[]> slots_;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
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

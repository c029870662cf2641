// The four device base classes. Each marks the device whose frame an effect paints and whose
// list it joins, and gives its effects the device's own store of recycled blocks.
#pragma once

#include <cstddef>

#include "effects/device_table.h"
#include "effects/effect.h"
#include "effects/recycled_blocks.h"

namespace kelvix {

// Where the effects of one device live. A game makes and ends the same effects every frame, so
// an ended effect's block waits here for the next effect of its size. Every device has a store of
// its own, and its list is its only user: two threads that drive two devices never share one.
// Zero-initialised before any constructor runs and never destroyed, so that an effect may be
// ended at any time; the device's list gives the waiting blocks back to the heap when it goes.
template <class DeviceEffect>
class DeviceBlocks {
public:
    // Deleting through the device's base class hands back the size of the whole concrete object.
    static void* operator new(std::size_t size) { return blocks.take(size); }
    static void operator delete(void* block, std::size_t size) noexcept { blocks.give(block, size); }

    static constinit inline RecycledBlocks blocks{};
};

class WrapperKeyboardEffect : public Effect, public DeviceBlocks<WrapperKeyboardEffect> {
public:
    static constexpr const DeviceDescription& device = keyboardDevice;
    using Effect::Effect;
};

class MouseWrapperEffect : public Effect, public DeviceBlocks<MouseWrapperEffect> {
public:
    static constexpr const DeviceDescription& device = mouseDevice;
    using Effect::Effect;
};

class MousePadWrapperEffect : public Effect, public DeviceBlocks<MousePadWrapperEffect> {
public:
    static constexpr const DeviceDescription& device = mousepadDevice;
    using Effect::Effect;
};

class HeadsetWrapperEffect : public Effect, public DeviceBlocks<HeadsetWrapperEffect> {
public:
    static constexpr const DeviceDescription& device = headsetDevice;
    using Effect::Effect;
};

}  // namespace kelvix

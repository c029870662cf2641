// The four device base classes. Each marks the device whose frame an effect paints and whose
// list it joins.
#pragma once

#include "interface/device_table.h"
#include "effects/effect.h"

namespace kelvix {

class KeyboardEffect : public Effect {
public:
    static constexpr const DeviceDescription& device = keyboardDevice;
    using Effect::Effect;
};

class MouseEffect : public Effect {
public:
    static constexpr const DeviceDescription& device = mouseDevice;
    using Effect::Effect;
};

class MousepadEffect : public Effect {
public:
    static constexpr const DeviceDescription& device = mousepadDevice;
    using Effect::Effect;
};

class HeadsetEffect : public Effect {
public:
    static constexpr const DeviceDescription& device = headsetDevice;
    using Effect::Effect;
};

}  // namespace kelvix

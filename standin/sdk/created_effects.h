// The effects the create procedures made and DeleteEffect has not yet removed, by serial number,
// so that SetEffect can show the frame that its identifier stands for.
#pragma once

#include <cstdint>
#include <vector>

#include "virtual_devices.h"

namespace standin {

struct CreatedEffect {
    const VirtualDevice* device;
    std::vector<std::uint32_t> cells;  // what the device shows for it; empty for a type that carries no colours
};

void rememberEffect(std::uint32_t serial, const VirtualDevice& device, const std::vector<std::uint32_t>& cells);
void forgetEffect(std::uint32_t serial);
void forgetAllEffects();

// The effect made under SERIAL, or null when there is none (never made, or deleted).
const CreatedEffect* findEffect(std::uint32_t serial);

}  // namespace standin

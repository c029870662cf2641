#include "effect_types.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "device_table.h"  // the devices as Kelvix knows them

namespace standin {
namespace {

// The virtual devices are the devices Kelvix's records describe: the same names and grids in the
// same order, each read as a grid by the type Kelvix sends it with.
constexpr bool eachDeviceAsKelvixKnowsIt() {
    if (virtualDevices.size() != kelvix::deviceCount) return false;
    for (const VirtualDevice& device : virtualDevices) {
        const kelvix::DeviceDescription& record = kelvix::deviceTable[device.index];
        if (std::string_view(device.name) != record.name || device.rows != record.rows ||
            device.columns != record.columns || gridEffectTypes[device.index] != record.effectType)
            return false;
    }
    return true;
}
static_assert(eachDeviceAsKelvixKnowsIt());

constexpr std::size_t mouseCell(std::size_t row, std::size_t column) { return row * mouseDevice.columns + column; }

// LED id 1 the scroll wheel, 2 the logo, 3 the backlight, 4 to 10 the left side strip's lights 1
// to 7 from the top, 11 to 17 the right side strip's; the bottom strip has no id in the list.
constexpr std::size_t firstLeftLight = 4;
constexpr std::size_t firstRightLight = 11;
constexpr std::size_t stripLights = 7;

}  // namespace

EffectData effectDataOf(const VirtualDevice& device, std::int32_t type) {
    if (type == gridEffectTypes[device.index]) return EffectData::grid;
    if (&device == &mouseDevice && type == mouseLightsEffectType) return EffectData::mouseLights;
    return EffectData::noColours;
}

std::size_t mouseCellOfLight(std::size_t id) {
    switch (id) {
    case 1: return mouseCell(2, 3);
    case 2: return mouseCell(7, 3);
    case 3: return mouseCell(4, 3);
    default: break;
    }
    if (id >= firstLeftLight && id < firstLeftLight + stripLights) return mouseCell(1 + (id - firstLeftLight), 0);
    if (id >= firstRightLight && id < firstRightLight + stripLights)
        return mouseCell(1 + (id - firstRightLight), mouseDevice.columns - 1);
    return noLightCell;
}

void readShownFrame(const VirtualDevice& device, EffectData kind, const void* data, std::span<std::uint32_t> frame) {
    switch (kind) {
    case EffectData::grid: std::memcpy(frame.data(), data, device.cells() * sizeof(std::uint32_t)); return;
    case EffectData::mouseLights: {
        std::array<std::uint32_t, mouseLightCount> lights{};
        std::memcpy(lights.data(), data, sizeof lights);
        std::fill(frame.begin(), frame.end(), 0u);
        for (std::size_t id = 0; id < lights.size(); ++id)
            if (const std::size_t cell = mouseCellOfLight(id); cell != noLightCell) frame[cell] = lights[id];
        return;
    }
    case EffectData::noColours: return;
    }
}

std::vector<std::uint32_t> shownFrame(const VirtualDevice& device, EffectData kind, const void* data) {
    if (kind == EffectData::noColours) return {};
    std::vector<std::uint32_t> frame(device.cells());
    readShownFrame(device, kind, data, frame);
    return frame;
}

}  // namespace standin

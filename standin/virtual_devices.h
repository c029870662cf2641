// The four virtual devices, their grids, and the frame log in which the stand-in writes down
// every frame they were shown: one definition for the stand-in that writes it and the preview
// tool that reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace standin {

struct VirtualDevice {
    std::size_t index;  // its place in virtualDevices and in a Board
    const char* name;
    std::size_t rows;
    std::size_t columns;

    constexpr std::size_t cells() const noexcept { return rows * columns; }
};

inline constexpr std::array<VirtualDevice, 4> virtualDevices{{
    {0, "keyboard", 6, 22},
    {1, "mouse", 9, 7},
    {2, "mousepad", 1, 15},
    {3, "headset", 1, 5},
}};
inline constexpr const VirtualDevice& keyboardDevice = virtualDevices[0];
inline constexpr const VirtualDevice& mouseDevice = virtualDevices[1];
inline constexpr const VirtualDevice& mousepadDevice = virtualDevices[2];
inline constexpr const VirtualDevice& headsetDevice = virtualDevices[3];

// The device named NAME, or null.
inline const VirtualDevice* findVirtualDevice(std::string_view name) {
    for (const VirtualDevice& device : virtualDevices)
        if (name == device.name) return &device;
    return nullptr;
}

// What every device shows at one moment: colours 0x00BBGGRR, row after row; all black at first.
struct Board {
    std::array<std::vector<std::uint32_t>, virtualDevices.size()> cells;

    Board() {
        for (const VirtualDevice& device : virtualDevices) cells[device.index].assign(device.cells(), 0u);
    }
};

// The frame log: this first line, then one line a frame shown on a device,
//   "MILLISECONDS DEVICE CELLS"   e.g. "40.125 mouse 0000FF00*63"
// with the time since the first frame and the cells written as the call log writes them.
inline constexpr std::string_view frameLogFirstLine = "kelvix frame log 1";

}  // namespace standin

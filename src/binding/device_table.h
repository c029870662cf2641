// Everything in which the four devices differ, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvix {

// The devices in one order, the index of each record; the SDK's create procedure for each follows it.
enum class DeviceIndex : std::uint8_t { keyboard, mouse, mousepad, headset };

struct DeviceDescription {
    DeviceIndex index;
    const char* name;
    std::uint32_t rows;
    std::uint32_t columns;
    std::int32_t effectType;  // the create procedure's first argument

    constexpr std::size_t cells() const noexcept { return std::size_t{rows} * columns; }
};

inline constexpr DeviceDescription keyboardDevice{DeviceIndex::keyboard, "keyboard", 6, 22, 2};
inline constexpr DeviceDescription mouseDevice{DeviceIndex::mouse, "mouse", 9, 7, 3};
inline constexpr DeviceDescription mousepadDevice{DeviceIndex::mousepad, "mousepad", 1, 15, 2};
inline constexpr DeviceDescription headsetDevice{DeviceIndex::headset, "headset", 1, 5, 4};

// Keyboard cells are named (row, column); the frame is stored row after row.
inline constexpr std::uint32_t keyboardRows = keyboardDevice.rows;
inline constexpr std::uint32_t keyboardColumns = keyboardDevice.columns;
constexpr std::size_t keyboardCell(std::uint32_t row, std::uint32_t column) noexcept {
    return std::size_t{row} * keyboardColumns + column;
}

}  // namespace kelvix

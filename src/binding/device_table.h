// Everything in which the four devices differ, in one place: one record per device.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kelvix {

// The devices in one order, each record's place in deviceTable.
enum class DeviceIndex : std::uint8_t { keyboard, mouse, mousepad, headset };
inline constexpr std::size_t deviceCount = 4;

struct DeviceDescription {
    DeviceIndex index;
    const char* exportPrefix;     // "KEYBOARD": the first word of the device's exports
    const char* name;             // "keyboard": the device in words
    const char* theName;          // "the keyboard": the same, as a line names it
    std::uint32_t rows;
    std::uint32_t columns;
    std::int32_t effectType;      // the create procedure's first argument: the type whose data is this grid
    const char* createProcedure;  // "CreateKeyboardEffect": the SDK procedure that takes its frames

    constexpr std::size_t cells() const noexcept { return std::size_t{rows} * columns; }
};

// Each frame goes with its device's custom grid type. The mouse's is 8, its virtual grid of 9 x 7:
// its older custom type 3 makes the service read the data as a list of 30 colours by LED id, which
// puts cell (0, 1) on the scroll wheel and cell (2, 3) on a side light.
inline constexpr std::array<DeviceDescription, deviceCount> deviceTable = {{
    {DeviceIndex::keyboard, "KEYBOARD", "keyboard", "the keyboard", 6, 22, 2, "CreateKeyboardEffect"},
    {DeviceIndex::mouse, "MOUSE", "mouse", "the mouse", 9, 7, 8, "CreateMouseEffect"},
    {DeviceIndex::mousepad, "MOUSEPAD", "mousepad", "the mousepad", 1, 15, 2, "CreateMousepadEffect"},
    {DeviceIndex::headset, "HEADSET", "headset", "the headset", 1, 5, 4, "CreateHeadsetEffect"},
}};

// DEVICE's record.
constexpr const DeviceDescription& deviceAt(DeviceIndex device) noexcept {
    return deviceTable[static_cast<std::size_t>(device)];
}

inline constexpr const DeviceDescription& keyboardDevice = deviceAt(DeviceIndex::keyboard);
inline constexpr const DeviceDescription& mouseDevice = deviceAt(DeviceIndex::mouse);
inline constexpr const DeviceDescription& mousepadDevice = deviceAt(DeviceIndex::mousepad);
inline constexpr const DeviceDescription& headsetDevice = deviceAt(DeviceIndex::headset);

constexpr bool eachRecordInItsPlace() noexcept {
    for (std::size_t i = 0; i < deviceCount; ++i)
        if (static_cast<std::size_t>(deviceTable[i].index) != i) return false;
    return true;
}
static_assert(eachRecordInItsPlace());

// Keyboard cells are named (row, column); the frame is stored row after row.
inline constexpr std::uint32_t keyboardRows = keyboardDevice.rows;
inline constexpr std::uint32_t keyboardColumns = keyboardDevice.columns;
constexpr std::size_t keyboardCell(std::uint32_t row, std::uint32_t column) noexcept {
    return std::size_t{row} * keyboardColumns + column;
}

}  // namespace kelvix

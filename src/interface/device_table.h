// Everything in which the four devices differ, in one place: one record per device. The effects,
// the binding, the exports and the checks read it; the public header's grid sizes and the stand-in's
// virtual devices are held to it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "kelvix.h"  // the grid sizes a game is given, held to the records below

// DEVICE(name, EXPORT_PREFIX, rows, columns, effect type, create procedure) for each device, in
// the devices' order. The effect type is the create procedure's first argument: the type whose
// data is the device's grid. Each frame goes with its device's custom grid type. The mouse's is 8,
// its virtual grid of 9 x 7: its older custom type 3 makes the service read the data as a list of
// 30 colours by LED id, which puts cell (0, 1) on the scroll wheel and cell (2, 3) on a side light.
#define KELVIX_DEVICES(DEVICE)                                   \
    DEVICE(keyboard, KEYBOARD, 6, 22, 2, CreateKeyboardEffect)   \
    DEVICE(mouse, MOUSE, 9, 7, 8, CreateMouseEffect)             \
    DEVICE(mousepad, MOUSEPAD, 1, 15, 2, CreateMousepadEffect)   \
    DEVICE(headset, HEADSET, 1, 5, 4, CreateHeadsetEffect)

namespace kelvix {

// The devices in one order, each record's place in deviceTable.
#define KELVIX_DEVICE_INDEX(name, PREFIX, rows, columns, effectType, create) name,
enum class DeviceIndex : std::uint8_t { KELVIX_DEVICES(KELVIX_DEVICE_INDEX) };
#undef KELVIX_DEVICE_INDEX
#define KELVIX_ONE_DEVICE(name, PREFIX, rows, columns, effectType, create) 1,
inline constexpr std::size_t deviceCount = std::initializer_list<int>{KELVIX_DEVICES(KELVIX_ONE_DEVICE)}.size();
#undef KELVIX_ONE_DEVICE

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

#define KELVIX_DEVICE_DESCRIPTION(name, PREFIX, rows, columns, effectType, create) \
    {DeviceIndex::name, #PREFIX, #name, "the " #name, rows, columns, effectType, #create},
inline constexpr std::array<DeviceDescription, deviceCount> deviceTable = {{KELVIX_DEVICES(KELVIX_DEVICE_DESCRIPTION)}};
#undef KELVIX_DEVICE_DESCRIPTION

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

// The most cells a device's frame has: what one frame's copy must hold.
inline constexpr std::size_t mostDeviceCells =
    std::max({keyboardDevice.cells(), mouseDevice.cells(), mousepadDevice.cells(), headsetDevice.cells()});

// The sizes the public header gives a game are the records'.
static_assert(KELVIX_KEYBOARD_ROWS == keyboardDevice.rows && KELVIX_KEYBOARD_COLUMNS == keyboardDevice.columns);
static_assert(KELVIX_MOUSE_ROWS == mouseDevice.rows && KELVIX_MOUSE_COLUMNS == mouseDevice.columns);
static_assert(KELVIX_MOUSEPAD_CELLS == mousepadDevice.cells());
static_assert(KELVIX_HEADSET_CELLS == headsetDevice.cells());

// Keyboard cells are named (row, column); the frame is stored row after row.
inline constexpr std::uint32_t keyboardRows = keyboardDevice.rows;
inline constexpr std::uint32_t keyboardColumns = keyboardDevice.columns;
constexpr std::size_t keyboardCell(std::uint32_t row, std::uint32_t column) noexcept {
    return std::size_t{row} * keyboardColumns + column;
}

}  // namespace kelvix

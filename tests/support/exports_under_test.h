// Every export of Kelvix as the test harnesses drive it: how to call it with an array of doubles,
// what it does, and for an ADD export the class it makes, the cells that class paints and a call
// that a game makes every frame. A new export is one more entry in exports_under_test.cpp.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "interface/device_table.h"

namespace kelvix::testing {

// console: KELVIX_SET_CONSOLE; delivery: KELVIX_SET_DELIVERY; deviceResult: KELVIX_DEVICE_RESULT;
// status: KELVIX_STATUS.
enum class ExportKind { init, free, display, end, clear, add, version, console, delivery, deviceResult, status };

using Device = DeviceIndex;
inline constexpr std::array<Device, deviceCount> devices = {Device::keyboard, Device::mouse, Device::mousepad,
                                                            Device::headset};

constexpr const DeviceDescription& descriptionOf(Device device) noexcept { return deviceAt(device); }
// "CreateKeyboardEffect": the SDK procedure that takes the device's frames.
constexpr const char* createProcedureOf(Device device) noexcept { return deviceAt(device).createProcedure; }

// One bit per cell of a frame; the keyboard's 132 cells are the most any device has.
using CellSet = std::bitset<keyboardDevice.cells()>;

// The cells an effect may write when it paints, and those it writes every time.
struct PaintedCells {
    CellSet may;
    CellSet must;
};

using ExportArguments = std::array<double, 6>;  // the unused tail of a shorter call is ignored

struct ExportUnderTest {
    std::string_view name;
    ExportKind kind;
    Device device;  // for the display, end, clear and add exports
    std::size_t arity;
    double (*call)(const ExportArguments& arguments);
    // ADD exports only:
    const std::type_info* effect;                                   // the class it makes
    PaintedCells (*painted)(const ExportArguments& arguments);     // what that effect paints
    ExportArguments typical;                                        // what a game passes every frame
};

const std::vector<ExportUnderTest>& exportsUnderTest();

// What KELVIX_VERSION answers: 0.4.0 as major x 10000 + minor x 100 + patch, spelled out here so
// that a change of version is a change of this line too.
inline constexpr double libraryVersion = 400.0;

// How a game's double becomes an integer, spelled here independently of Kelvix's own conversion:
// truncated toward zero, and -2147483648 for NaN and everything outside the signed 32-bit range.
std::int32_t truncatedArgument(double argument);

// The entry named NAME, or null.
const ExportUnderTest* findExportUnderTest(std::string_view name);

}  // namespace kelvix::testing

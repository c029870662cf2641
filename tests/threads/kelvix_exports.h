// Kelvix's exports as a test program that loads the library finds them.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "loaded_library.h"
#include "kelvix.h"  // KELVIX_CALL

namespace kelvix::testing {

using NoArguments = double(KELVIX_CALL*)();
using StaticColour = double(KELVIX_CALL*)(double red, double green, double blue, double priority);

// The exports of one device that a frame calls.
struct DeviceExports {
    const char* device;  // "KEYBOARD", "MOUSE", "MOUSEPAD", "HEADSET"
    StaticColour addStatic = nullptr;
    NoArguments display = nullptr;
    NoArguments end = nullptr;
};

inline constexpr std::array<const char*, 4> deviceNames = {"KEYBOARD", "MOUSE", "MOUSEPAD", "HEADSET"};

// DEVICE's exports from LIBRARY; any of them null when the library lacks it.
inline DeviceExports deviceExports(const LoadedLibrary& library, std::size_t device) {
    const std::string prefix = deviceNames[device];
    DeviceExports found{deviceNames[device]};
    found.addStatic = library.find<StaticColour>((prefix + "_ADD_STATIC_EFFECT").c_str());
    found.display = library.find<NoArguments>((prefix + "_DISPLAY_EFFECT").c_str());
    found.end = library.find<NoArguments>((prefix + "_EFFECT_END").c_str());
    return found;
}

}  // namespace kelvix::testing

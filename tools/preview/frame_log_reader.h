// Reads the frame log that the stand-in writes (see virtual_devices.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "virtual_devices.h"

namespace preview {

// One frame shown on one device.
struct DeviceUpdate {
    double milliseconds;  // since the first frame
    const standin::VirtualDevice* device;
    std::vector<std::uint32_t> cells;
};

struct FrameLog {
    std::vector<DeviceUpdate> updates;
    std::string error;  // "file:line: what is wrong", empty when the log is sound
};

FrameLog readFrameLog(const std::string& text, const std::string& fileName);

}  // namespace preview

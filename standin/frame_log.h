// Lines of the frame log (see virtual_devices.h), which kelvix-preview turns into pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "virtual_devices.h"

namespace standin {

// "40.125 mouse 0000FF00*63": MILLISECONDS since the first frame, to the microsecond.
std::string frameLogLine(double milliseconds, const VirtualDevice& device, const std::vector<std::uint32_t>& cells);

}  // namespace standin

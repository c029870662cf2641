/*
 * Joins a frame's time, device name and run-length text into one line, leaving the newline to the
 * caller.
 */
#include "frame_log.h"

#include <cstdio>

#include "run_lengths.h"

namespace standin {

std::string frameLogLine(double milliseconds, const VirtualDevice& device, const std::vector<std::uint32_t>& cells) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", milliseconds);
    return std::string(time) + " " + device.name + " " + runLengths(cells);
}

}  // namespace standin

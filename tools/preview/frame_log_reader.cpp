/*
 * Reads a frame log line by line: a fixed first line, then on each line a time, a device name and
 * the cells' colours as run lengths. An update is kept only when its whole line is sound, and the
 * first bad line empties the list and leaves an error instead.
 */
#include "frame_log_reader.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "run_lengths.h"

namespace preview {
namespace {

// A device has at most 132 cells, so a longer run is a damaged line.
constexpr unsigned long longestRun = 1024;

}  // namespace

FrameLog readFrameLog(const std::string& text, const std::string& fileName) {
    FrameLog log;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the number of the line being read when it is
    // called.
    const auto fail = [&](const std::string& what) {
        log.updates.clear();
        log.error = fileName + ":" + std::to_string(number) + ": " + what;
        return log;
    };
    // Starting at 0 also rules out a negative first time; equal times are accepted.
    double previous = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would spoil the
        // comparison with the first line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != standin::frameLogFirstLine)
                return fail("not a frame log of the virtual devices (its first line is not \"" +
                            std::string(standin::frameLogFirstLine) + "\")");
            continue;
        }
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string time, name;
        words >> time >> name;
        char* end = nullptr;
        const double milliseconds = std::strtod(time.c_str(), &end);
        if (time.empty() || *end != '\0' || !std::isfinite(milliseconds) || milliseconds < previous)
            return fail("'" + time + "' is not a time in milliseconds, no earlier than the line before");
        const standin::VirtualDevice* device = standin::findVirtualDevice(name);
        if (device == nullptr) return fail("unknown device '" + name + "'");
        std::string runs;
        std::getline(words, runs);
        DeviceUpdate update{milliseconds, device, {}};
        if (!standin::readRunLengths(runs, update.cells, longestRun)) return fail("the cells are not colours such as 00FF8000 or 000000FF*3");
        if (update.cells.size() != device->cells())
            return fail(std::string("the ") + device->name + " has " + std::to_string(device->cells()) + " cells, not " +
                        std::to_string(update.cells.size()));
        previous = milliseconds;
        log.updates.push_back(std::move(update));
    }
    // Reached only for a text with no lines; a log with just its first line is sound and has no
    // updates.
    if (number == 0) log.error = fileName + ": empty, not a frame log of the virtual devices";
    return log;
}

}  // namespace preview

// Which frames get a still: "all", or a list such as "1,5,10-20,last" (frames count from 1).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace preview {

struct FrameSelection {
    std::vector<std::size_t> frames;  // indices from 0, ascending, each once
    std::string error;                // what is wrong with the list, empty when it is sound
};

FrameSelection selectFrames(const std::string& list, std::size_t frameCount);

}  // namespace preview
